#include "support/library_reset.h"

#include "chart/chart_state.h"
#include "plugin/library_state.h"
#include "statmods_module_descriptors.h"

void ResetLibraryForTests() {
  ResetLibraryState();
  ResetChartBuilder();
#define STATMODS_RESET_MODULE(Prefix, folder) \
  if (Prefix##Module().resetState != nullptr) Prefix##Module().resetState();
  STATMODS_FOR_EACH_MODULE(STATMODS_RESET_MODULE)
#undef STATMODS_RESET_MODULE
}
