/*
 * Stands in for a host's own classes: the published operations count their calls and keep integer
 * arguments for tests to inspect, while the neighbouring slots only count calls that went astray.
 */
#include "host_classes.h"

#include <cstring>

namespace winhost {
namespace {

// The longest name the library's buffer takes, without its terminator.
constexpr std::size_t kNameBufferChars = 64;

}  // namespace

void HostMainObject::MarkModified(std::int32_t flag) {
  ++operations.calls;
  operations.lastArguments[0] = flag;
}

void HostMainObject::AnotherOperation(std::int32_t /*flag*/) {
  ++operations.wrongSlotCalls;
}

void RecordObject::RefreshViews(std::int32_t hint, std::int32_t what, std::int32_t detail) {
  ++operations.calls;
  operations.lastArguments[0] = hint;
  operations.lastArguments[1] = what;
  operations.lastArguments[2] = detail;
}

void RecordObject::AnotherOperation(std::int32_t, std::int32_t, std::int32_t) {
  ++operations.wrongSlotCalls;
}

// The call is counted even when nothing is written. A 70-character name is cut to 64 and its
// terminator goes to index 64, so the buffer must hold 65 bytes.
std::int32_t HostFrameObject::EditVariableName(char* buffer) {
  ++operations.calls;
  if (buffer == nullptr || editedName.empty()) return 0;
  const std::size_t length =
      editedName.size() < kNameBufferChars ? editedName.size() : kNameBufferChars;
  std::memcpy(buffer, editedName.data(), length);
  buffer[length] = '\0';
  return 1;
}

std::int32_t HostFrameObject::AnotherOperation(char* /*buffer*/) {
  ++operations.wrongSlotCalls;
  return 0;
}

}  // namespace winhost
