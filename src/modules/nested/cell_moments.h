// The sums of the cases of one cell (or level) that the analysis proceeds from: how many, their
// shift (the response of the first), the sum of their responses less the shift, and the sum of
// their squared deviations from their mean. Sums of the cases of one cell taken in parts (pieces
// of a file read in parallel) are joined in the order of the parts.
#pragma once

struct CellMoments {
  double count = 0.0;
  double shift = 0.0;       // the response of the first case
  double shiftedSum = 0.0;  // the sum of (response - shift)
  double withinSS = 0.0;    // the sum of (response - mean)^2
};

// Joins the moments of cases that follow into those of the cases before them: the shift stays
// the first case's, the later part's sum is moved to it, and the sums of squares are joined by
// the pairwise update of Chan, Golub and LeVeque ("Updating formulae and a pairwise algorithm
// for computing sample variances", 1979): S = S_a + S_b + d^2 n_a n_b / (n_a + n_b), d the
// difference of the parts' means, formed from their shifts so that means far from zero lose no
// digits to it.
inline void JoinMoments(CellMoments& earlier, const CellMoments& later) {
  if (later.count <= 0.0) return;
  if (earlier.count <= 0.0) {
    earlier = later;
    return;
  }
  const double shiftDifference = later.shift - earlier.shift;
  const double meanDifference =
      shiftDifference + (later.shiftedSum / later.count - earlier.shiftedSum / earlier.count);
  const double count = earlier.count + later.count;
  earlier.withinSS +=
      later.withinSS + meanDifference * meanDifference * (earlier.count * (later.count / count));
  earlier.shiftedSum += later.count * shiftDifference + later.shiftedSum;
  earlier.count = count;
}
