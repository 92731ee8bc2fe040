// Both tails of the studentized range distribution by an adaptive double integral, each to a
// relative precision of about 1e-10 however small it is. StudentizedRangeCdf keeps AS 190 where
// that meets its stated bound and takes these tails elsewhere: for few degrees of freedom, many
// means, and probabilities far in either tail.
#pragma once

// Writes Pr(Q <= q) to *lower and Pr(Q > q) to *upper for the studentized range of r >= 2
// normal samples over an independent scale of nu > 0 degrees of freedom (both finite), q >= 0.
// Returns false, with both left untouched, where the integration does not end within its
// bounds on the number of panels.
bool StudentizedRangeTails(double nu, double r, double q, double* lower, double* upper);
