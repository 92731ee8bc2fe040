// Compiles only while the services that the library imports (plugin/host_services.h) and the
// services that the Windows test host's service library exports (hostservices.h) are declared
// alike: a C function declared twice with different parameter or result types does not compile.
#include "plugin/host_services.h"

#include "hostservices/hostservices.h"
