// The distribution module's descriptor, from which its exported entry family is made.
#pragma once

#include "plugin/module_descriptor.h"

const ModuleDescriptor& DistributionModule();
