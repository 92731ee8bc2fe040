// Round axis limits for a data range.
#pragma once

struct NiceRangeResult {
  int intervals;   // n equal intervals from minimum to maximum (1..kMaxIntervals)
  double minimum;  // rounded minimum, in data units
  double maximum;  // rounded maximum, in data units
  double divisor;  // power of ten the tick labels may be divided by; 1.0 = none
};

// Round limits covering [low, high], with the number of intervals between them and the label
// divisor. Both limits missing (kMissingValue) give 0..1; a zero-width range is widened.
NiceRangeResult NiceRange(double low, double high);
