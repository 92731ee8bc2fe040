// The Windows test host's service library, hostservices.dll.
//
// It exports two sets of functions, all with the standard calling convention:
// - the services that statmods.dll imports (its import library is what statmods.dll links
//   against, as it would link against a host application's own service library), declared here
//   as the host provides them; the objects' virtual operations are no services here, the host's
//   objects carry them (host/host_classes.h);
// - the controls that the host program itself uses: load the worksheet, read back the reports,
//   notes, counters and charts that the services received.
//
// The host's worksheet holds a fixed data set, the calcium concentration in turnip greens
// (4 plants, 3 leaves each, 2 samples per leaf): numeric columns Plant, Leaf, Sample, Calcium
// and the text column Variety, a name per plant. Column data are movable global memory blocks:
// doubles for numeric columns, kTextWidth bytes per row for the text column.
#pragma once

#include <cstdint>

// hostservices.def lists the exports.
#define HOSTSERVICES_API extern "C"
#if defined(_WIN32)
#define HOSTSERVICES_CALL __stdcall
#else
#define HOSTSERVICES_CALL
#endif

// Services imported by the library.
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL GetCaseCount();
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL GetNoteText(void* record, std::int32_t outputType,
                                                            char* buffer, std::int32_t capacity,
                                                            std::int32_t reserved,
                                                            std::int32_t fromChart);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ListColumns(char* buffer);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL AddColumn(const char* name, std::int32_t kind,
                                                          std::int32_t width, std::int32_t flag);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL SetColumnKind(std::int32_t column,
                                                              std::int32_t kind, std::int32_t width,
                                                              std::int32_t flag);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ClearColumn(std::int32_t column);
HOSTSERVICES_API void HOSTSERVICES_CALL BeginColumnWrite(std::int32_t reserved);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL SetCellText(std::int32_t column, std::int32_t row,
                                                            const char* text);
HOSTSERVICES_API void HOSTSERVICES_CALL SetColumnLength(std::int32_t column, std::int32_t rows,
                                                        std::int32_t reserved);
HOSTSERVICES_API void HOSTSERVICES_CALL EndColumnWrite();
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL QueryHostState(std::int32_t which);
HOSTSERVICES_API void HOSTSERVICES_CALL SendHostCommand(std::uint32_t window, std::uint32_t message,
                                                        std::int32_t command, std::int32_t detail);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL SubmitExpression(const char* text);
HOSTSERVICES_API void HOSTSERVICES_CALL DiscardChart(std::int32_t chartNumber);
HOSTSERVICES_API void HOSTSERVICES_CALL GetChartMetrics(void* layoutBlock, void* frameBlock);
HOSTSERVICES_API void HOSTSERVICES_CALL SubmitChartLayout(void* layoutBlock, void* frameBlock,
                                                          std::int32_t flag);
HOSTSERVICES_API void HOSTSERVICES_CALL SubmitChart(
    std::uint32_t windowHandle, std::int32_t chartNumber, void* tickCountsAndLabels,
    void* streamHeaders, std::int32_t streamElementCount, void* streamPoints,
    std::int32_t streamPointCount, std::int32_t valuesPerPoint, std::intptr_t streamWord9,
    std::intptr_t streamWord10, std::intptr_t streamWord11, std::intptr_t streamWord12,
    std::intptr_t streamWord13, std::intptr_t streamWord14, std::intptr_t streamWord15,
    std::intptr_t streamWord16, void* elementBlock, std::int32_t elementCount, void* pointBlock,
    void* stringBlock, std::int32_t stringCount, void* textLineBlock, void* textLineLengths,
    double* gatheredDoubles, std::int32_t* gatheredInts, std::intptr_t extraWord26,
    std::intptr_t extraWord27, std::intptr_t extraWord28, std::intptr_t extraWord29,
    std::intptr_t extraWord30, std::int32_t caseCount, std::int32_t slot, void* record);
HOSTSERVICES_API void HOSTSERVICES_CALL ReceiveReportText(std::int32_t slot,
                                                          std::int32_t outputType,
                                                          const char* text);
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL FindColumn(const char* name,
                                                           std::uint32_t* dataBlock,
                                                           std::int32_t* kind,
                                                           std::int32_t* textWidth);

// Controls used by the host program.

namespace hostservices {
constexpr std::int32_t kTurnipRows = 24;
constexpr std::int32_t kTextWidth = 8;  // bytes per row of a text column
}  // namespace hostservices

// Frees the worksheet's blocks and forgets every report, note, counter and chart.
HOSTSERVICES_API void HOSTSERVICES_CALL ServicesReset();
// Loads the turnip worksheet (after a reset); returns its number of rows, 0 on failure.
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ServicesLoadTurnipSheet();
// Copies the last report text of a slot's output into buffer; returns its length, -1 when the
// output has received none. reports receives how many texts that output received.
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ServicesReportText(std::int32_t slot,
                                                                   std::int32_t outputType,
                                                                   char* buffer,
                                                                   std::int32_t capacity,
                                                                   std::int32_t* reports);
// The note that GetNoteText gives for a record's output.
HOSTSERVICES_API void HOSTSERVICES_CALL ServicesSetNote(const void* record, std::int32_t outputType,
                                                        const char* note);
// Number of expressions SubmitExpression took since the reset; the last one goes into buffer.
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ServicesSubmittedExpressions(char* buffer,
                                                                             std::int32_t capacity);
// The cursor (an HCURSOR) that was shown while the last report text was delivered.
HOSTSERVICES_API std::uint32_t HOSTSERVICES_CALL ServicesCursorDuringReport();
// The column data blocks of the worksheet; returns their number (at most capacity written).
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ServicesColumnBlocks(std::uint32_t* handles,
                                                                     std::int32_t capacity);

// What the host kept of one submitted chart.
struct ServicesChart {
  std::int32_t chartNumber;
  std::int32_t slot;
  std::uint32_t windowHandle;
  std::int32_t caseCount;
  std::int32_t elementCount;
  std::int32_t stringCount;
  std::int32_t streamElementCount;
  std::int32_t streamPointCount;
  std::int32_t valuesPerPoint;
  char firstString[81];  // the chart's first string
};
// Number of charts submitted since the reset; copies the index-th (from 0) into chart.
HOSTSERVICES_API std::int32_t HOSTSERVICES_CALL ServicesSubmittedChart(std::int32_t index,
                                                                       ServicesChart* chart);
