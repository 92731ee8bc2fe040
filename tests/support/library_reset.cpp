/*
 * Clears process-wide state through three resets, so that tests start alike.
 */
#include "support/library_reset.h"

#include "chart/chart_state.h"
#include "plugin/library_state.h"
#include "statmods_module_descriptors.h"

void ResetLibraryForTests() {
  ResetLibraryState();
  ResetChartBuilder();
  ResetEveryModuleState();
}
