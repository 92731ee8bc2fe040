// Variance components by equating the mean squares to their expectations.
#pragma once

// From the last source up: sigma2[A] = (MS[A] - sum over j > A of k[A][j] sigma2[j]) / k[A][A],
// with k read from the expected-mean-square matrix (row A, column S-1-j holds k[A][j]). A
// negative estimate is set to 0, and 0 is what the rows above use. A source without degrees of
// freedom has no estimable component: it gets 0.
void EstimateVarianceComponents(const double* ems, const double* meanSquares, const int* sourceDf,
                                int sourceCount, double* components);

// The same equations without the clamp: each source's estimate as the mean squares give it, a
// negative one kept, and the rows above using it as it is (the unbiased moment estimators). A
// source without degrees of freedom gets 0, as above.
void EstimateRawVarianceComponents(const double* ems, const double* meanSquares,
                                   const int* sourceDf, int sourceCount, double* components);

// The same with the degrees of freedom held as doubles (which may exceed 2^31).
void EstimateVarianceComponents(const double* ems, const double* meanSquares,
                                const double* sourceDf, int sourceCount, double* components);
void EstimateRawVarianceComponents(const double* ems, const double* meanSquares,
                                   const double* sourceDf, int sourceCount, double* components);
