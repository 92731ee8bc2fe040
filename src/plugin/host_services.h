// Services of the host's own library that the modules import.
//
// The host implements these functions and links them to the library (as an import library
// would on Windows). Data cross as movable block handles or as pointers into blocks that the
// caller has locked. All use the standard calling convention on 32-bit Windows.
#pragma once

#include <cstdint>

#include "statmods/platform/calling_convention.h"

extern "C" {

// Rows of the host's data.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL GetCaseCount();

// Writes the zero-terminated note of a record's output into buffer (capacity bytes, 8192);
// fromChart is 0 from a text output and 1 from a chart. Returns the length of the note.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL GetNoteText(void* record, std::int32_t outputType,
                                                            char* buffer, std::int32_t capacity,
                                                            std::int32_t reserved,
                                                            std::int32_t fromChart);

// Worksheet columns. ListColumns writes n <= 256 names of 11 bytes each into a buffer of 2816
// bytes and returns n. Column numbers are 1-based.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL ListColumns(char* buffer);
STATMODS_HOST_API std::int32_t STATMODS_STDCALL AddColumn(const char* name, std::int32_t kind,
                                                          std::int32_t width, std::int32_t flag);
STATMODS_HOST_API std::int32_t STATMODS_STDCALL SetColumnKind(std::int32_t column,
                                                              std::int32_t kind, std::int32_t width,
                                                              std::int32_t flag);
STATMODS_HOST_API std::int32_t STATMODS_STDCALL ClearColumn(std::int32_t column);
STATMODS_HOST_API void STATMODS_STDCALL BeginColumnWrite(std::int32_t reserved);
STATMODS_HOST_API std::int32_t STATMODS_STDCALL SetCellText(std::int32_t column, std::int32_t row,
                                                            const char* text);
STATMODS_HOST_API void STATMODS_STDCALL SetColumnLength(std::int32_t column, std::int32_t rows,
                                                        std::int32_t reserved);
STATMODS_HOST_API void STATMODS_STDCALL EndColumnWrite();

// Host state and commands.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL QueryHostState(std::int32_t which);
STATMODS_HOST_API void STATMODS_STDCALL SendHostCommand(std::uint32_t window, std::uint32_t message,
                                                        std::int32_t command, std::int32_t detail);
STATMODS_HOST_API std::int32_t STATMODS_STDCALL SubmitExpression(const char* text);

// Chart services, called by the chart builder only.
STATMODS_HOST_API void STATMODS_STDCALL DiscardChart(std::int32_t chartNumber);
STATMODS_HOST_API void STATMODS_STDCALL GetChartMetrics(void* layoutBlock, void* frameBlock);
STATMODS_HOST_API void STATMODS_STDCALL SubmitChartLayout(void* layoutBlock, void* frameBlock,
                                                          std::int32_t flag);
STATMODS_HOST_API void STATMODS_STDCALL SubmitChart(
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

// The virtual operations of host objects as services, for the 64-bit build (whose 32-bit fields
// cannot hold the objects' table pointers). In 32-bit builds the library calls the objects'
// tables instead (host_object_slots.h) and never these.
STATMODS_HOST_API void STATMODS_STDCALL HostMarkModified(void* hostMain, std::int32_t flag);
STATMODS_HOST_API void STATMODS_STDCALL HostRefreshViews(void* record, std::int32_t a,
                                                         std::int32_t b, std::int32_t c);
// Lets the user edit a variable name in a 64-character buffer; nonzero when it changed.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL HostEditVariableName(void* hostFrame, char* buffer);

// Services added for the library's own routines.

// Delivers a finished report text to the host's output of a slot and output type.
STATMODS_HOST_API void STATMODS_STDCALL ReceiveReportText(std::int32_t slot,
                                                          std::int32_t outputType,
                                                          const char* text);
// Finds a worksheet column by name (compared without regard to letter case). On success returns
// its 1-based number and writes its data block (owned by the host: doubles, one per case, for a
// numeric column; textWidth bytes per case, zero-padded, for a text column), its kind ('N' or
// 'C') and its text width. Returns 0 when no column has that name.
STATMODS_HOST_API std::int32_t STATMODS_STDCALL FindColumn(const char* name,
                                                           std::uint32_t* dataBlock,
                                                           std::int32_t* kind,
                                                           std::int32_t* textWidth);

}  // extern "C"
