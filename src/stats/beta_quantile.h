// The inverse of the regularised incomplete beta function.
#pragma once

// The x with IncompleteBeta(x, a, b) = p.
double BetaQuantile(double p, double a, double b);
// BetaQuantile(p, a, b), with 1 - x written to *complement as the search found it (not formed
// by subtraction where it is the smaller one); kUndefinedResult in both for refused arguments.
double BetaQuantileAndComplement(double p, double a, double b, double* complement);
