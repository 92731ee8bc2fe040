// hostservices.dll: the Windows test host's services and its controls.
#include "hostservices.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kMissing = -32768.0;
constexpr int kListedColumnsMax = 256;
constexpr std::size_t kListedNameBytes = 11;
// The chart layout exchanged with GetChartMetrics: 654 words and 15 doubles. This host keeps
// no layout of its own and hands out zeros.
constexpr std::size_t kLayoutBlockBytes = 2616;
constexpr std::size_t kFrameBlockBytes = 120;
constexpr std::size_t kChartStringBytes = 80;

struct Column {
  std::string name;
  char kind = 'N';
  HGLOBAL data = nullptr;
  int textWidth = 0;
};

struct Services {
  std::vector<Column> columns;
  int rows = 0;
  std::map<std::pair<int, int>, std::string> reports;
  std::map<std::pair<int, int>, int> reportCounts;
  std::map<std::pair<const void*, int>, std::string> notes;
  std::vector<ServicesChart> charts;
  std::vector<std::string> expressions;  // handed over by SubmitExpression
  // The cursor shown while the last report text was delivered.
  HCURSOR cursorDuringReport = nullptr;
};

Services& State() {
  static Services services;
  return services;
}

std::uint32_t HandleValue(HGLOBAL global) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(global));
}

bool SameName(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

void CopyField(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size - 1 ? text.size() : size - 1);
}

HGLOBAL NewBlock(std::size_t bytes) {
  return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes == 0 ? 1 : bytes);
}

bool AddNumeric(const char* name, const std::vector<double>& values) {
  HGLOBAL data = NewBlock(values.size() * sizeof(double));
  if (data == nullptr) return false;
  std::memcpy(GlobalLock(data), values.data(), values.size() * sizeof(double));
  GlobalUnlock(data);
  State().columns.push_back(Column{name, 'N', data, 0});
  return true;
}

bool AddText(const char* name, const std::vector<std::string>& values) {
  const std::size_t width = hostservices::kTextWidth;
  HGLOBAL data = NewBlock(values.size() * width);
  if (data == nullptr) return false;
  char* bytes = static_cast<char*>(GlobalLock(data));
  for (std::size_t row = 0; row < values.size(); ++row) {
    std::memcpy(bytes + row * width, values[row].data(), values[row].size());
  }
  GlobalUnlock(data);
  State().columns.push_back(Column{name, 'C', data, hostservices::kTextWidth});
  return true;
}

Column* ColumnAt(std::int32_t number) {
  auto& columns = State().columns;
  if (number < 1 || number > static_cast<std::int32_t>(columns.size())) return nullptr;
  return &columns[static_cast<std::size_t>(number - 1)];
}

// Sets every value of a numeric column from row `from` on to missing.
void FillMissing(const Column& column, int from) {
  if (column.kind != 'N' || from >= State().rows) return;
  double* values = static_cast<double*>(GlobalLock(column.data));
  if (values == nullptr) return;
  for (int row = from; row < State().rows; ++row) values[row] = kMissing;
  GlobalUnlock(column.data);
}

// Makes every column rows long, new rows missing (or empty text).
bool GrowRows(int rows) {
  Services& state = State();
  if (rows <= state.rows) return true;
  for (Column& column : state.columns) {
    std::size_t perRow = column.kind == 'N' ? sizeof(double) : column.textWidth;
    HGLOBAL grown = GlobalReAlloc(column.data, rows * perRow, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (grown == nullptr) return false;
    column.data = grown;
  }
  int old = state.rows;
  state.rows = rows;
  for (const Column& column : state.columns) FillMissing(column, old);
  return true;
}

}  // namespace

extern "C" {

// Services imported by the library.

std::int32_t HOSTSERVICES_CALL GetCaseCount() {
  return State().rows;
}

std::int32_t HOSTSERVICES_CALL GetNoteText(void* record, std::int32_t outputType, char* buffer,
                                           std::int32_t capacity, std::int32_t /*reserved*/,
                                           std::int32_t /*fromChart*/) {
  if (buffer == nullptr || capacity <= 0) return 0;
  auto it = State().notes.find({record, outputType});
  CopyField(buffer, static_cast<std::size_t>(capacity),
            it == State().notes.end() ? std::string() : it->second);
  return static_cast<std::int32_t>(std::strlen(buffer));
}

std::int32_t HOSTSERVICES_CALL ListColumns(char* buffer) {
  if (buffer == nullptr) return 0;
  const auto& columns = State().columns;
  int n = static_cast<int>(columns.size()) < kListedColumnsMax ? static_cast<int>(columns.size())
                                                               : kListedColumnsMax;
  for (int j = 0; j < n; ++j) {
    CopyField(buffer + j * kListedNameBytes, kListedNameBytes, columns[j].name);
  }
  return n;
}

std::int32_t HOSTSERVICES_CALL AddColumn(const char* name, std::int32_t kind,
                                         std::int32_t /*width*/, std::int32_t /*flag*/) {
  if (name == nullptr || kind != 'N' || *name == '\0') return 0;
  std::string held(name, strnlen(name, 12));
  for (const Column& column : State().columns) {
    if (SameName(column.name, held.c_str())) return 0;
  }
  if (!AddNumeric(held.c_str(), std::vector<double>(State().rows, kMissing))) return 0;
  return static_cast<std::int32_t>(State().columns.size());
}

std::int32_t HOSTSERVICES_CALL SetColumnKind(std::int32_t column, std::int32_t kind,
                                             std::int32_t /*width*/, std::int32_t /*flag*/) {
  // This host turns no text column into numbers: only a numeric column is numeric.
  const Column* target = ColumnAt(column);
  return target != nullptr && kind == 'N' && target->kind == 'N' ? 1 : 0;
}

std::int32_t HOSTSERVICES_CALL ClearColumn(std::int32_t column) {
  const Column* target = ColumnAt(column);
  if (target == nullptr) return 0;
  FillMissing(*target, 0);
  return 1;
}

void HOSTSERVICES_CALL BeginColumnWrite(std::int32_t /*reserved*/) {}

std::int32_t HOSTSERVICES_CALL SetCellText(std::int32_t column, std::int32_t row,
                                           const char* text) {
  if (ColumnAt(column) == nullptr || ColumnAt(column)->kind != 'N' || row < 1 || text == nullptr) {
    return 0;
  }
  double value = kMissing;
  const char* start = text;
  while (*start == ' ' || *start == '\t') ++start;
  if (*start != '\0') {
    char* end = nullptr;
    value = std::strtod(start, &end);
    while (*end == ' ' || *end == '\t') ++end;
    if (end == start || *end != '\0') return 0;
  }
  if (!GrowRows(row)) return 0;
  const Column& target = *ColumnAt(column);
  double* values = static_cast<double*>(GlobalLock(target.data));
  if (values == nullptr) return 0;
  values[row - 1] = value;
  GlobalUnlock(target.data);
  return 1;
}

void HOSTSERVICES_CALL SetColumnLength(std::int32_t column, std::int32_t rows,
                                       std::int32_t /*reserved*/) {
  const Column* target = ColumnAt(column);
  if (target == nullptr || rows < 0 || !GrowRows(rows)) return;
  FillMissing(*ColumnAt(column), rows);
}

void HOSTSERVICES_CALL EndColumnWrite() {}

std::int32_t HOSTSERVICES_CALL QueryHostState(std::int32_t /*which*/) {
  return 0;
}

void HOSTSERVICES_CALL SendHostCommand(std::uint32_t, std::uint32_t, std::int32_t, std::int32_t) {}

std::int32_t HOSTSERVICES_CALL SubmitExpression(const char* text) {
  if (text == nullptr) return 0;
  State().expressions.push_back(text);
  return 1;
}

void HOSTSERVICES_CALL DiscardChart(std::int32_t /*chartNumber*/) {}

void HOSTSERVICES_CALL GetChartMetrics(void* layoutBlock, void* frameBlock) {
  if (layoutBlock != nullptr) std::memset(layoutBlock, 0, kLayoutBlockBytes);
  if (frameBlock != nullptr) std::memset(frameBlock, 0, kFrameBlockBytes);
}

void HOSTSERVICES_CALL SubmitChartLayout(void*, void*, std::int32_t) {}

void HOSTSERVICES_CALL SubmitChart(
    std::uint32_t windowHandle, std::int32_t chartNumber, void* /*tickCountsAndLabels*/,
    void* /*streamHeaders*/, std::int32_t streamElementCount, void* /*streamPoints*/,
    std::int32_t streamPointCount, std::int32_t valuesPerPoint, std::intptr_t, std::intptr_t,
    std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
    void* /*elementBlock*/, std::int32_t elementCount, void* /*pointBlock*/, void* stringBlock,
    std::int32_t stringCount, void* /*textLineBlock*/, void* /*textLineLengths*/,
    double* /*gatheredDoubles*/, std::int32_t* /*gatheredInts*/, std::intptr_t, std::intptr_t,
    std::intptr_t, std::intptr_t, std::intptr_t, std::int32_t caseCount, std::int32_t slot,
    void* /*record*/) {
  ServicesChart chart = {};
  chart.chartNumber = chartNumber;
  chart.slot = slot;
  chart.windowHandle = windowHandle;
  chart.caseCount = caseCount;
  chart.elementCount = elementCount;
  chart.stringCount = stringCount;
  chart.streamElementCount = streamElementCount;
  chart.streamPointCount = streamPointCount;
  chart.valuesPerPoint = valuesPerPoint;
  if (stringBlock != nullptr && stringCount > 0) {
    std::size_t length = kChartStringBytes;
    const char* first = static_cast<const char*>(stringBlock);
    while (length > 0 && (first[length - 1] == ' ' || first[length - 1] == '\0')) --length;
    std::memcpy(chart.firstString, first, length);
  }
  State().charts.push_back(chart);
}

void HOSTSERVICES_CALL ReceiveReportText(std::int32_t slot, std::int32_t outputType,
                                         const char* text) {
  State().reports[{slot, outputType}] = text != nullptr ? text : "";
  State().cursorDuringReport = GetCursor();
  ++State().reportCounts[{slot, outputType}];
}

std::int32_t HOSTSERVICES_CALL FindColumn(const char* name, std::uint32_t* dataBlock,
                                          std::int32_t* kind, std::int32_t* textWidth) {
  if (name == nullptr) return 0;
  const auto& columns = State().columns;
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (!SameName(columns[j].name, name)) continue;
    if (dataBlock != nullptr) *dataBlock = HandleValue(columns[j].data);
    if (kind != nullptr) *kind = columns[j].kind;
    if (textWidth != nullptr) *textWidth = columns[j].textWidth;
    return static_cast<std::int32_t>(j + 1);
  }
  return 0;
}

// Controls used by the host program.

void HOSTSERVICES_CALL ServicesReset() {
  Services& state = State();
  for (const Column& column : state.columns) GlobalFree(column.data);
  state = Services();
}

std::int32_t HOSTSERVICES_CALL ServicesLoadTurnipSheet() {
  // Calcium concentration (percent dry weight) of two samples from each of three leaves of each
  // of four turnip plants.
  static const double kCalcium[hostservices::kTurnipRows] = {
      3.28, 3.09, 3.52, 3.48, 2.88, 2.80, 2.46, 2.44, 1.87, 1.92, 2.19, 2.19,
      2.77, 2.66, 3.74, 3.44, 2.55, 2.55, 3.78, 3.87, 4.07, 4.12, 3.31, 3.31};
  static const char* const kVarieties[] = {"Amber", "Blanc", "Cobalt", "Dune"};
  std::vector<double> plant;
  std::vector<double> leaf;
  std::vector<double> sample;
  std::vector<std::string> variety;
  for (int row = 0; row < hostservices::kTurnipRows; ++row) {
    plant.push_back(1 + row / 6);
    leaf.push_back(1 + row / 2 % 3);
    sample.push_back(1 + row % 2);
    variety.push_back(kVarieties[row / 6]);
  }
  ServicesReset();
  if (!AddNumeric("Plant", plant) || !AddNumeric("Leaf", leaf) || !AddNumeric("Sample", sample) ||
      !AddNumeric("Calcium", std::vector<double>(kCalcium, kCalcium + hostservices::kTurnipRows)) ||
      !AddText("Variety", variety)) {
    ServicesReset();
    return 0;
  }
  State().rows = hostservices::kTurnipRows;
  return State().rows;
}

std::int32_t HOSTSERVICES_CALL ServicesReportText(std::int32_t slot, std::int32_t outputType,
                                                  char* buffer, std::int32_t capacity,
                                                  std::int32_t* reports) {
  Services& state = State();
  auto count = state.reportCounts.find({slot, outputType});
  if (reports != nullptr) *reports = count == state.reportCounts.end() ? 0 : count->second;
  auto it = state.reports.find({slot, outputType});
  if (it == state.reports.end()) return -1;
  if (buffer != nullptr && capacity > 0) {
    CopyField(buffer, static_cast<std::size_t>(capacity), it->second);
  }
  return static_cast<std::int32_t>(it->second.size());
}

void HOSTSERVICES_CALL ServicesSetNote(const void* record, std::int32_t outputType,
                                       const char* note) {
  State().notes[{record, outputType}] = note != nullptr ? note : "";
}

std::int32_t HOSTSERVICES_CALL ServicesSubmittedExpressions(char* buffer, std::int32_t capacity) {
  const auto& expressions = State().expressions;
  if (buffer != nullptr && capacity > 0) {
    CopyField(buffer, static_cast<std::size_t>(capacity),
              expressions.empty() ? std::string() : expressions.back());
  }
  return static_cast<std::int32_t>(expressions.size());
}

std::uint32_t HOSTSERVICES_CALL ServicesCursorDuringReport() {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(State().cursorDuringReport));
}

std::int32_t HOSTSERVICES_CALL ServicesColumnBlocks(std::uint32_t* handles, std::int32_t capacity) {
  const auto& columns = State().columns;
  for (std::size_t j = 0; j < columns.size() && static_cast<std::int32_t>(j) < capacity; ++j) {
    handles[j] = HandleValue(columns[j].data);
  }
  return static_cast<std::int32_t>(columns.size());
}

std::int32_t HOSTSERVICES_CALL ServicesSubmittedChart(std::int32_t index, ServicesChart* chart) {
  const auto& charts = State().charts;
  if (chart != nullptr && index >= 0 && index < static_cast<std::int32_t>(charts.size())) {
    *chart = charts[static_cast<std::size_t>(index)];
  }
  return static_cast<std::int32_t>(charts.size());
}

}  // extern "C"
