// The chart services of the reference host.
#include "plugin/host_services.h"

extern "C" {

void STATMODS_STDCALL DiscardChart(std::int32_t /*chartNumber*/) {}

void STATMODS_STDCALL GetChartMetrics(void* /*layoutBlock*/, void* /*frameBlock*/) {}

void STATMODS_STDCALL SubmitChartLayout(void* /*layoutBlock*/, void* /*frameBlock*/,
                                        std::int32_t /*flag*/) {}

void STATMODS_STDCALL SubmitChart(std::uint32_t, std::int32_t, void*, void*, std::int32_t, void*,
                                  std::int32_t, std::int32_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, void*, std::int32_t, void*, void*,
                                  std::int32_t, void*, void*, double*, std::int32_t*, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::int32_t, std::int32_t, void*) {}

}  // extern "C"
