// Temporary: the declaration of the library's noncentral t distribution function, until it is
// part of the distribution library.
#pragma once

// Pr(T <= t) for a noncentral t with df degrees of freedom and noncentrality delta.
double NoncentralTCdf(double t, double df, double delta);
