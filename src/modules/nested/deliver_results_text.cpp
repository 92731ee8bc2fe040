#include <string>

#include "common/resource_strings.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/record.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "resources/string_ids.h"

int DeliverResultsText(int slot, int outputType,
                       const std::function<std::string(NestedResults&)>& format) {
  NestedRecordView record(SlotTable[slot]);
  NestedResults* results = SlotResults(slot);
  if (record.statusCode() != 0 || results == nullptr) {
    EmitReportText(LoadResString(string_ids::kNoResults), slot, outputType);
    return 1;
  }
  std::string text = format(*results);
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
