// Both tails of the regularised incomplete beta function, I_x(a, b) and 1 - I_x(a, b), each to
// full relative precision however small it is: the smaller tail is always formed directly,
// never as 1 minus a number near 1. The F, t, beta, binomial and noncentral routines rest on it
// where their published methods do not meet their stated bounds.
#pragma once

// Most terms of the continued fraction; it needs about the square root of the larger parameter
// near the distribution's centre, so this bound serves beyond 1e12.
inline constexpr int kBetaTailMostTerms = 10000000;

// ln B(a, b) for a, b > 0, keeping its digits where ln Gamma(a + b) and ln Gamma of the larger
// parameter are both huge and nearly equal.
double LogBeta(double a, double b);

// A point of the unit interval given by x, y = 1 - x and their logarithms, each formed by the
// caller as accurately as it can (a y near 0, or an x below the smallest double whose logarithm
// is still known, keeps its digits).
struct BetaPoint {
  double x;
  double y;
  double logX;
  double logY;
};
// The point x with y = 1 - x formed here (exact for x >= 1/2) and the logarithms from it.
BetaPoint BetaPointOf(double x);
// The point x = 1/(1 + r), y = r/(1 + r) for r = e^logRatio >= 0, with its logarithms from
// logRatio, however large or small r is.
BetaPoint BetaPointOfRatio(double logRatio);

// x^a y^b / B(a, b) for 0 < x, y < 1, a, b > 0, without overflow and, for large a and b,
// without the cancellation of a ln x + b ln y against ln B(a, b).
double BetaPowerTerm(const BetaPoint& point, double a, double b);

// ln(x^a y^b / B(a, b)), for a power term below the smallest double.
double BetaLogPowerTerm(const BetaPoint& point, double a, double b);

// ln I_x(a, b) (lowerTail) or ln(1 - I_x(a, b)), formed directly where that tail is the smaller
// one, so that a tail below the smallest double has a logarithm. False where the continued
// fraction does not converge.
bool BetaLogTail(const BetaPoint& point, double a, double b, bool lowerTail, double* logTail);

// Writes I_x(a, b) to *lower and 1 - I_x(a, b) to *upper at the point, a, b > 0 finite. Returns
// false, with both left untouched, when the continued fraction has not converged within
// kBetaTailMostTerms terms.
bool BetaTails(const BetaPoint& point, double a, double b, double* lower, double* upper);
