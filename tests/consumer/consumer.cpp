// A program built against the installed package. Built as stats_consumer it uses the
// distribution library alone; built as host_consumer (STATMODS_CONSUMER_HOST) it is also a host
// of the plug-in library: it defines the host services the library imports and calls an entry
// of the nested module. Exits 0 when every answer is the expected one.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <statmods/stats/normal.h>

#if defined(STATMODS_CONSUMER_HOST)
#include <statmods/plugin/host_services.h>
#include <statmods/statmods_modules.h>

// The services of a host without data: no cases, no columns, nothing shown.
extern "C" {

std::int32_t STATMODS_STDCALL GetCaseCount() {
  return 0;
}
std::int32_t STATMODS_STDCALL GetNoteText(void*, std::int32_t, char* buffer, std::int32_t capacity,
                                          std::int32_t, std::int32_t) {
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
void STATMODS_STDCALL GetChartMetrics(void*, void*) {}
void STATMODS_STDCALL SubmitChartLayout(void*, void*, std::int32_t) {}
void STATMODS_STDCALL SubmitChart(std::uint32_t, std::int32_t, void*, void*, std::int32_t, void*,
                                  std::int32_t, std::int32_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, void*, std::int32_t, void*, void*,
                                  std::int32_t, void*, void*, double*, std::int32_t*, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::int32_t, std::int32_t, void*) {}
void STATMODS_STDCALL HostMarkModified(void*, std::int32_t) {}
void STATMODS_STDCALL HostRefreshViews(void*, std::int32_t, std::int32_t, std::int32_t) {}
std::int32_t STATMODS_STDCALL HostEditVariableName(void*, char*) {
  return 0;
}
void STATMODS_STDCALL ReceiveReportText(std::int32_t, std::int32_t, const char*) {}
std::int32_t STATMODS_STDCALL FindColumn(const char*, std::uint32_t*, std::int32_t*,
                                         std::int32_t*) {
  return 0;
}

}  // extern "C"
#endif

int main() {
  int failures = 0;

  // 1.959963984540054 is the 0.975 quantile of the standard normal distribution; NormalCdf is
  // within 7.5e-8 of the distribution function everywhere.
  const double p = NormalCdf(1.959963984540054);
  if (!(std::fabs(p - 0.975) <= 7.5e-8)) {
    std::fprintf(stderr, "NormalCdf(1.959963984540054) = %.17g, expected 0.975\n", p);
    ++failures;
  }

#if defined(STATMODS_CONSUMER_HOST)
  // No modal driver is installed, so the set-up dialog is cancelled: Configure answers 0.
  const std::int32_t configured = NestedConfigure(1, nullptr, nullptr, nullptr, 0, 0);
  if (configured != 0) {
    std::fprintf(stderr, "NestedConfigure = %d, expected 0 (cancelled)\n",
                 static_cast<int>(configured));
    ++failures;
  }
#endif

  return failures == 0 ? 0 : 1;
}
