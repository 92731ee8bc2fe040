// The curves of the distribution module's charts, computed from its results: one curve per
// member over the range that all members share, in the member's order.
#pragma once

#include <vector>

#include "modules/distribution/distribution_results.h"

enum class CurveFunction { kDensity, kCdf, kQuantile, kSurvival, kHazard };

struct Curve {
  int row = 0;  // the member's row, 0..4
  std::vector<double> x;
  std::vector<double> y;
  // Spikes from 0 up to y at each x (the probabilities of a counting family), instead of a line
  // through the points.
  bool spikes = false;
};

struct ChartCurves {
  std::vector<Curve> curves;
  // The horizontal range the curves need (the spikes' offsets included) and the vertical range
  // of their values (0 included).
  DisplayRange horizontal{0.0, 0.0};
  DisplayRange vertical{0.0, 0.0};
};

// Spikes of the members at one whole number stand side by side, spread over this part of the
// unit around it, so that no member's spike hides another's; a lone member's stands at the
// number. The spread leaves a wider gap between two numbers' groups than within a group.
constexpr double kSpikeSpread = 0.4;

// The offset of member m's spikes of `count` members from their whole numbers.
double SpikeOffset(int m, int count);

ChartCurves CurvesOf(const DistributionResults& results, CurveFunction function);
