#include "plugin/status_text.h"

#include "common/resource_strings.h"
#include "plugin/library_state.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"

std::string StatusMessageText(int statusCode) {
  switch (statusCode) {
    case kStatusFailureCode1:
      return LoadResString(string_ids::kFailureCode1);
    case kStatusNoMemory:
      return LoadResString(string_ids::kComputationOutOfMemory);
    case kStatusFailureCode3:
      return LoadResString(string_ids::kFailureCode3);
    case kStatusLastError:
      return Library().lastErrorText;
    default:
      return LoadResString(statusCode);
  }
}
