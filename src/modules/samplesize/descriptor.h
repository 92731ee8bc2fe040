// The sample size module's descriptor, from which its exported entry family is made, and its
// option store.
#pragma once

#include "modules/samplesize/sample_size.h"
#include "plugin/module_descriptor.h"

const ModuleDescriptor& SampleSizeModule();

// The module-wide copy of the options that seeds the dialogs of the next new instance.
SampleSizeInputs& SampleSizeOptionStore();

// The default difference and absolute precision of a kind: the standard deviation for the
// mean, kDefaultPrecisionFraction of the parameter for the other kinds.
inline constexpr double kDefaultPrecisionFraction = 0.1;
double DefaultPrecisionOf(const SampleSizeInputs& options);

// The bounds of the difference that keep the alternative value within the parameter's range.
void DifferenceBounds(const SampleSizeInputs& options, double& low, double& high);
