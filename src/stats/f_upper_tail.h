// The upper tail of the F distribution, Pr(F(a, b) > f), to near full precision at any size of
// the degrees of freedom: the p-value of an F test. The distribution function FCdf integrates
// the density by a fixed quadrature that does not resolve its peak when the degrees of freedom
// run into the thousands, and forms a small upper tail as 1 minus a number near 1; a test's
// p-value needs neither.
#pragma once

// Most terms of the continued fraction; it needs about the square root of the larger degrees of
// freedom, so this bound serves beyond 1e12. An argument that needs more is refused.
inline constexpr int kFTailMostTerms = 10000000;

// The degrees of freedom taken: far beyond any design at both ends, and inside the range where
// their halves, squares and logarithms stay ordinary doubles.
inline constexpr double kFTailLeastDf = 1.0e-100;
inline constexpr double kFTailMostDf = 1.0e100;

// Pr(F(a, b) > f) for kFTailLeastDf <= a, b <= kFTailMostDf (fractional degrees of freedom as
// Satterthwaite's formula gives them): 1.0 for f <= 0, 0.0 at f = +infinity; NaNs and degrees of
// freedom outside that range are refused.
double FUpperTail(double f, double a, double b);
