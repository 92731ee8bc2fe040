// The values of the parameter that a design names: the stated value, the alternative that the
// difference and the side point to, and the standard deviation of one observation.
#pragma once

#include <cstdint>

#include "modules/samplesize/sample_size.h"

// The stated value of the design's kind: mean, standard deviation, proportion or Poisson mean.
double StatedValue(const SampleSizeInputs& options);

// Whether the alternative lies below the stated value: only for the lower side. A two-sided
// test is sized for the alternative above (for the mean the size is the same either way).
bool AlternativeBelow(const SampleSizeInputs& options);

// The alternative: the stated value plus the difference, or minus it for the lower side.
double AlternativeValue(const SampleSizeInputs& options);

// Whether the design asks for a power: the power goal, or a given size with a difference (a
// blank difference, kMissingValue, asks for none).
bool AsksForPower(const SampleSizeInputs& options);

// Whether the difference is above 0 and the alternative lies inside the parameter's range (a
// standard deviation or Poisson mean above 0, a proportion inside (0, 1)). A difference too
// small to move the stated value in doubles is admissible: its size is beyond any count.
bool AlternativeAdmissible(const SampleSizeInputs& options);

// The smallest size with a result: 2 for the mean and the standard deviation (one degree of
// freedom), 1 for the counts.
std::int32_t SmallestSize(std::int32_t kind);

// The standard deviation of one observation at the stated value: sigma for the mean,
// sqrt(p (1 - p)) for the proportion, sqrt(lambda) for the Poisson mean (the standard deviation
// kind has none; 0).
double ObservationSd(const SampleSizeInputs& options);

// The half-width a precision goal asks for: the absolute precision, or the relative precision
// in percent of the stated value's size.
double WantedHalfWidth(const SampleSizeInputs& options);
