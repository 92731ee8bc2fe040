/*
 * Joins the generated row fragments into one constant array and hands out its start and length.
 * The order of the includes is the order of the rows, and so also the order in which
 * MeasureAccuracy lists its groups. A new fragment takes part only once it is included here.
 */
#include "accuracy/reference_rows.h"

#include <cmath>

namespace {

const ReferenceRow kRows[] = {
#include "reference/accuracy/BetaQuantile.inc"
#include "reference/accuracy/ChiSquareCdf.inc"
#include "reference/accuracy/ChiSquareQuantile.inc"
#include "reference/accuracy/ChiSquareUpperTail.inc"
#include "reference/accuracy/FCdf.inc"
#include "reference/accuracy/FDensity.inc"
#include "reference/accuracy/FQuantile.inc"
#include "reference/accuracy/FUpperTail.inc"
#include "reference/accuracy/FamilyCdf.inc"
#include "reference/accuracy/FamilyDensity.inc"
#include "reference/accuracy/FamilyQuantile.inc"
#include "reference/accuracy/FamilySurvival.inc"
#include "reference/accuracy/Gamma.inc"
#include "reference/accuracy/IncompleteBeta.inc"
#include "reference/accuracy/LogGamma.inc"
#include "reference/accuracy/NoncentralFCdf.inc"
#include "reference/accuracy/NoncentralFUpperTail.inc"
#include "reference/accuracy/NoncentralTCdf.inc"
#include "reference/accuracy/NoncentralTUpperTail.inc"
#include "reference/accuracy/NormalCdf.inc"
#include "reference/accuracy/NormalCdfScaled.inc"
#include "reference/accuracy/NormalQuantile.inc"
#include "reference/accuracy/NormalQuantileScaled.inc"
#include "reference/accuracy/NormalUpperTail.inc"
#include "reference/accuracy/StudentTCdf.inc"
#include "reference/accuracy/StudentTQuantile.inc"
#include "reference/accuracy/StudentizedRangeCdf.inc"
#include "reference/accuracy/StudentizedRangeQuantile.inc"
#include "reference/accuracy/StudentizedRangeStart.inc"
#include "reference/accuracy/StudentizedRangeUpperTail.inc"
};

}  // namespace

// Writes through count unconditionally, so it must not be null. The length follows from the array
// itself and needs no upkeep when rows are added. The rows live for the whole run, which lets the
// measured groups keep pointers to them.
const ReferenceRow* ReferenceRows(std::size_t* count) {
  *count = sizeof(kRows) / sizeof(kRows[0]);
  return kRows;
}
