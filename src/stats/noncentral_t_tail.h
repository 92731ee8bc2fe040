// The tail of the noncentral t on the far side of 0 from its noncentrality, Pr(T > t) for t > 0
// and delta = -c <= 0, where AS 243's series forms it as a difference of sums near 1/2 and keeps
// only its absolute digits.
#pragma once

// Pr(T > t) = int g(s) Pr(Z > t s + c) ds over the density g of S = sqrt(V/df), for t > 0,
// c >= 0 and df > 0 finite: a single integral of positive terms, to full relative precision
// however small it is (0.0 only below the smallest double).
double NoncentralTFarTail(double t, double df, double c);
