/*
 * Defines the host's C functions so that the library can be linked and called without a host.
 * SubmitChart, HostMarkModified and ReceiveReportText record their calls in the one
 * HostServicesCalls object that HostServicesDouble() returns; the others report nothing found or
 * done, by returning 0 or by doing nothing.
 */
#include "support/host_services_double.h"

#include "plugin/host_services.h"

namespace testing_support {

// The object is built on first use and lives as long as the process, so counts add up across tests
// until one assigns a fresh HostServicesCalls through the reference.
HostServicesCalls& HostServicesDouble() {
  static HostServicesCalls calls;
  return calls;
}

}  // namespace testing_support

using testing_support::HostServicesDouble;

extern "C" {

std::int32_t STATMODS_STDCALL GetCaseCount() {
  return 0;
}
std::int32_t STATMODS_STDCALL GetNoteText(void*, std::int32_t, char* buffer, std::int32_t capacity,
                                          std::int32_t, std::int32_t) {
  // Leaves a valid empty string for a caller that reads the buffer despite the length 0; a
  // capacity of 0 has no room even for the terminator.
  if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
  return 0;
}
std::int32_t STATMODS_STDCALL ListColumns(char*) {
  return 0;
}
std::int32_t STATMODS_STDCALL AddColumn(const char*, std::int32_t, std::int32_t, std::int32_t) {
  return 0;
}
std::int32_t STATMODS_STDCALL SetColumnKind(std::int32_t, std::int32_t, std::int32_t,
                                            std::int32_t) {
  return 0;
}
std::int32_t STATMODS_STDCALL ClearColumn(std::int32_t) {
  return 0;
}
void STATMODS_STDCALL BeginColumnWrite(std::int32_t) {}
std::int32_t STATMODS_STDCALL SetCellText(std::int32_t, std::int32_t, const char*) {
  return 0;
}
void STATMODS_STDCALL SetColumnLength(std::int32_t, std::int32_t, std::int32_t) {}
void STATMODS_STDCALL EndColumnWrite() {}
std::int32_t STATMODS_STDCALL QueryHostState(std::int32_t) {
  return 0;
}
void STATMODS_STDCALL SendHostCommand(std::uint32_t, std::uint32_t, std::int32_t, std::int32_t) {}
std::int32_t STATMODS_STDCALL SubmitExpression(const char*) {
  return 0;
}
void STATMODS_STDCALL DiscardChart(std::int32_t) {}
// Both arguments stay as the caller filled them, so no metrics can be read back from here.
void STATMODS_STDCALL GetChartMetrics(void*, void*) {}
void STATMODS_STDCALL SubmitChartLayout(void*, void*, std::int32_t) {}
void STATMODS_STDCALL SubmitChart(std::uint32_t, std::int32_t, void*, void*, std::int32_t, void*,
                                  std::int32_t, std::int32_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, void*, std::int32_t, void*, void*,
                                  std::int32_t, void*, void*, double*, std::int32_t*, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::int32_t, std::int32_t, void*) {
  // Counts the call whatever its arguments are; none of them is read, kept or freed.
  ++HostServicesDouble().charts;
}
void STATMODS_STDCALL HostMarkModified(void*, std::int32_t) {
  ++HostServicesDouble().markModified;
}
void STATMODS_STDCALL HostRefreshViews(void*, std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t STATMODS_STDCALL HostEditVariableName(void*, char*) {
  return 0;
}
void STATMODS_STDCALL ReceiveReportText(std::int32_t, std::int32_t, const char* text) {
  ++HostServicesDouble().reports;
  // A null text is stored as "", since a std::string must not be assigned from a null pointer. The
  // text is copied, and each report overwrites the one before.
  HostServicesDouble().lastReport = text != nullptr ? text : "";
}
// The output arguments are left unwritten, so the caller has only the returned 0 to go by.
std::int32_t STATMODS_STDCALL FindColumn(const char*, std::uint32_t*, std::int32_t*,
                                         std::int32_t*) {
  return 0;
}

}  // extern "C"
