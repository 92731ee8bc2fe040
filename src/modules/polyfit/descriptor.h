// The polynomial fit module's descriptor. The fit's computation, dialogs and outputs are not in
// the library yet; the module is in the list of modules so that a host can attach an instance
// whose record the fit has filled and ask for the explanations of its outputs through the
// family's Explain entry.
#pragma once

#include "plugin/module_descriptor.h"

const ModuleDescriptor& PolyfitModule();
