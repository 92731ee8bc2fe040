// Both tails of the regularised incomplete gamma function, P(s, x) = gamma(s, x)/Gamma(s) and
// Q(s, x) = 1 - P(s, x), each to full relative precision however small it is: the smaller tail
// is always formed directly, never as 1 minus a number near 1. The chi-square, gamma, Erlang and
// Poisson tails and the F tails of large degrees of freedom rest on it.
#pragma once

// Most terms of a series or continued fraction; below kTemmeFrom they need about 10 sqrt(s).
inline constexpr int kGammaTailMostTerms = 1000000;
// From this shape on, Temme's uniform asymptotic expansion serves instead.
inline constexpr double kTemmeFrom = 1.0e5;

// x^s e^-x / Gamma(s + 1) for s > 0, x >= 0, formed without overflow and, for large s, without
// the cancellation of s ln x against ln Gamma(s + 1).
double GammaPowerTerm(double s, double x);

// ln Gamma(1 + s) for -1/2 <= s <= 1/2 to full relative precision near s = 0, where
// ln Gamma(1 + s) is close to -0.5772 s and the rounding of 1 + s would lose s's digits.
double LogGammaOnePlus(double s);

// Writes P(s, x) to *lower and Q(s, x) to *upper for s > 0 finite and x >= 0 (x = +infinity
// allowed). Returns false, with both left untouched, when its series or fraction has not
// converged within kGammaTailMostTerms terms.
bool GammaTails(double s, double x, double* lower, double* upper);
