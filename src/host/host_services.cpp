// The host services, implemented by the reference host: each forwards to the active host.
#include "plugin/host_services.h"

#include <cstring>
#include <string>

#include "host/reference_host.h"
#include "plugin/layout.h"

namespace {

host::ReferenceHost* Host() {
  return host::ReferenceHost::Active();
}

// Copies a text into a fixed field, cut to the field and zero-padded.
void CopyField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size - 1 ? text.size() : size - 1);
}

constexpr int kListedColumnsMax = 256;
constexpr std::size_t kListedNameBytes = 11;

}  // namespace

extern "C" {

std::int32_t STATMODS_STDCALL GetCaseCount() {
  return Host() != nullptr ? Host()->caseCount() : 0;
}

std::int32_t STATMODS_STDCALL GetNoteText(void* record, std::int32_t outputType, char* buffer,
                                          std::int32_t capacity, std::int32_t /*reserved*/,
                                          std::int32_t /*fromChart*/) {
  if (buffer == nullptr || capacity <= 0) return 0;
  std::string note = Host() != nullptr ? Host()->Note(record, outputType) : std::string();
  CopyField(buffer, static_cast<std::size_t>(capacity), note);
  return static_cast<std::int32_t>(std::strlen(buffer));
}

std::int32_t STATMODS_STDCALL ListColumns(char* buffer) {
  if (Host() == nullptr || buffer == nullptr) return 0;
  const host::Worksheet& sheet = Host()->worksheet();
  int n = sheet.columnCount() < kListedColumnsMax ? sheet.columnCount() : kListedColumnsMax;
  // A column that no name reaches (its name breaks the rules or is another's too) is listed
  // without one, so that the library neither offers it nor takes a cut name for it.
  for (int j = 0; j < n; ++j) {
    CopyField(buffer + j * kListedNameBytes, kListedNameBytes,
              sheet.IsReachable(j) ? sheet.column(j).name : std::string());
  }
  return n;
}

std::int32_t STATMODS_STDCALL AddColumn(const char* name, std::int32_t kind, std::int32_t /*width*/,
                                        std::int32_t /*flag*/) {
  if (Host() == nullptr || name == nullptr || kind != 'N') return 0;
  return Host()->worksheet().AppendEmptyNumericColumn(std::string(name, strnlen(name, 12)));
}

std::int32_t STATMODS_STDCALL SetColumnKind(std::int32_t column, std::int32_t kind,
                                            std::int32_t /*width*/, std::int32_t /*flag*/) {
  if (Host() == nullptr || kind != 'N') return 0;
  return Host()->worksheet().MakeNumeric(column) ? 1 : 0;
}

std::int32_t STATMODS_STDCALL ClearColumn(std::int32_t column) {
  if (Host() == nullptr) return 0;
  return Host()->worksheet().Clear(column) ? 1 : 0;
}

void STATMODS_STDCALL BeginColumnWrite(std::int32_t /*reserved*/) {}

std::int32_t STATMODS_STDCALL SetCellText(std::int32_t column, std::int32_t row, const char* text) {
  if (Host() == nullptr || text == nullptr) return 0;
  return Host()->worksheet().SetCellText(column, row, text) ? 1 : 0;
}

void STATMODS_STDCALL SetColumnLength(std::int32_t column, std::int32_t rows,
                                      std::int32_t /*reserved*/) {
  if (Host() != nullptr) Host()->worksheet().SetLength(column, rows);
}

void STATMODS_STDCALL EndColumnWrite() {}

std::int32_t STATMODS_STDCALL QueryHostState(std::int32_t which) {
  return Host() != nullptr ? Host()->HostState(which) : 0;
}

void STATMODS_STDCALL SendHostCommand(std::uint32_t window, std::uint32_t message,
                                      std::int32_t command, std::int32_t detail) {
  if (Host() != nullptr) Host()->RecordCommand({window, message, command, detail});
}

std::int32_t STATMODS_STDCALL SubmitExpression(const char* text) {
  if (Host() == nullptr || text == nullptr) return 0;
  std::string expression(text);
  if (expression.find_first_not_of(" \t\r\n") == std::string::npos) return 0;
  Host()->TakeExpression(expression);
  return 1;
}

void STATMODS_STDCALL HostMarkModified(void* /*hostMain*/, std::int32_t /*flag*/) {
  if (Host() != nullptr) Host()->CountMarkModified();
}

void STATMODS_STDCALL HostRefreshViews(void* /*record*/, std::int32_t, std::int32_t, std::int32_t) {
  if (Host() != nullptr) Host()->CountRefreshViews();
}

std::int32_t STATMODS_STDCALL HostEditVariableName(void* /*hostFrame*/, char* buffer) {
  if (Host() == nullptr || buffer == nullptr || Host()->editedVariableName().empty()) return 0;
  CopyField(buffer, 64, Host()->editedVariableName());
  return 1;
}

void STATMODS_STDCALL ReceiveReportText(std::int32_t slot, std::int32_t outputType,
                                        const char* text) {
  if (Host() != nullptr) Host()->ReceiveReport(slot, outputType, text != nullptr ? text : "");
}

std::int32_t STATMODS_STDCALL FindColumn(const char* name, std::uint32_t* dataBlock,
                                         std::int32_t* kind, std::int32_t* textWidth) {
  if (Host() == nullptr || name == nullptr) return 0;
  const host::Worksheet& sheet = Host()->worksheet();
  int index = sheet.Find(name);
  if (index < 0) return 0;
  const host::WorksheetColumn& column = sheet.column(index);
  if (dataBlock != nullptr) *dataBlock = column.data;
  if (kind != nullptr) *kind = column.kind;
  if (textWidth != nullptr) *textWidth = column.textWidth;
  return index + 1;
}

}  // extern "C"
