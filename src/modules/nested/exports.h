// The nested analysis module's entries beyond the shared family.
#pragma once

#include <cstdint>

#include "statmods/platform/calling_convention.h"

extern "C" {

// Recomputes the instance from the worksheet as it is now and redraws its report; every other
// output is marked stale. The pass-on value is handed to Render.
STATMODS_EXPORT std::int32_t STATMODS_STDCALL NestedRecompute(void* window, std::int32_t slot,
                                                              std::int32_t reserved1,
                                                              std::int32_t reserved2,
                                                              std::int32_t passOn,
                                                              std::int32_t reserved3);

// Lets the user choose, through the store dialog, the columns of the host's data that receive the
// instance's variance components (one value per source) and residuals (one per case, the missing
// value for a case not used), and writes them. Nothing is written for an instance without valid
// results or when the dialog is cancelled.
STATMODS_EXPORT void STATMODS_STDCALL NestedStoreResults(std::int32_t slot);

}  // extern "C"
