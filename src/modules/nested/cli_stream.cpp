#include "modules/nested/cli_stream.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "common/missing_value.h"
#include "host/csv_rows.h"
#include "host/csv_values.h"
#include "host/worksheet.h"
#include "modules/nested/dense_ids.h"
#include "modules/nested/nested_cell_moments.h"
#include "modules/nested/record.h"
#include "plugin/library_state.h"

namespace nested_tool {
namespace {

using host::csv::FieldText;

// More distinct cells than this are not summed: the innermost factor then has more levels than
// the analysis numbers, and the cases' analysis says so.
constexpr std::size_t kMostCells = std::size_t{1} << 20;

enum class Reading { kNumber, kBlank, kNotNumber };

// A field's content with each doubled quote mark made one.
const char* Content(const FieldText& field, std::string& scratch, std::size_t& length) {
  if (!field.doubled) {
    length = field.length;
    return field.text;
  }
  scratch.clear();
  for (std::size_t i = 0; i < field.length; ++i) {
    scratch += field.text[i];
    if (field.text[i] == '"') ++i;
  }
  length = scratch.size();
  return scratch.data();
}

// ReadNumber past its common case.
Reading ReadOtherNumber(const FieldText& field, bool decimalComma, double* number,
                        std::string& scratch) {
  if (host::csv::IsBlankField(field.text, field.length)) return Reading::kBlank;
  std::size_t length = 0;
  const char* content = Content(field, scratch, length);
  switch (host::csv::ReadValue(content, length, decimalComma, number)) {
    case host::CellReading::kNumber:
      return Reading::kNumber;
    case host::CellReading::kBlank:
      return Reading::kBlank;
    default:
      return Reading::kNotNumber;
  }
}

// How a field reads in a numeric column, as the import reads it: a number (the missing value
// -32768 among them), blank (empty, spaces, "NA", "NaN"), or no number (which makes the column
// text).
inline Reading ReadNumber(const FieldText& field, bool decimalComma, double* number,
                          std::string& scratch) {
  const char point = decimalComma ? ',' : '.';
  if (!field.doubled && host::csv::ReadShortDecimal(field.text, field.length, point, number)) {
    return Reading::kNumber;
  }
  return ReadOtherNumber(field, decimalComma, number, scratch);
}

// The key of the row being read: each factor's content after its length, so that no two rows of
// different values make the same key; in a buffer that grows and is never cleared.
struct RowKey {
  std::vector<char> bytes = std::vector<char>(256);
  std::size_t length = 0;

  void Append(const char* text, std::size_t size) {
    const std::uint32_t part = static_cast<std::uint32_t>(size);
    if (length + sizeof part + size > bytes.size()) bytes.resize(2 * (length + sizeof part + size));
    std::memcpy(bytes.data() + length, &part, sizeof part);
    if (size > 0) std::memcpy(bytes.data() + length + sizeof part, text, size);
    length += sizeof part + size;
  }
};

// The cells of one piece of the rows: their keys, first rows and moments.
class PieceCells : public host::csv::RowSink {
 public:
  PieceCells(std::size_t factorCount, bool decimalComma)
      : factorCount_(factorCount),
        decimalComma_(decimalComma),
        notNumber_(factorCount, false),
        factorRanges_(factorCount) {
    slots_.assign(kFirstSlots, kEmpty);
  }

  void Row(std::int64_t row, const FieldText* fields) override {
    double y = 0.0;
    const Reading response = ReadNumber(fields[0], decimalComma_, &y, scratch_);
    if (response == Reading::kNotNumber) responseText_ = true;
    bool used = response == Reading::kNumber && y != kMissingValue;
    if (used) responseRange_.Add(y);
    key_.length = 0;
    for (std::size_t v = 0; v < factorCount_; ++v) {
      const FieldText& field = fields[1 + v];
      // Missing as the import reads it: blank, or an unquoted NA (in a numeric column the
      // number's reading below makes a quoted one missing too).
      if (host::csv::IsBlankField(field.text, field.length) ||
          (!field.quoted && host::csv::IsNotAvailableText(field.text, field.length))) {
        used = false;
        continue;
      }
      if (!notNumber_[v]) {
        double number = 0.0;
        notNumber_[v] = ReadNumber(field, decimalComma_, &number, scratch_) == Reading::kNotNumber;
      }
      if (used) {
        std::size_t length = 0;
        const char* content = Content(field, scratch_, length);
        key_.Append(content, length);
      }
    }
    if (!used || tooMany_) return;
    const std::uint32_t cell = CellOf(row);
    if (cell == kEmpty) return;
    cases_.push_back(Case{cell, y});
  }

  // The moments of every cell, from the piece's cases in their order: the shift is the first
  // response, the sum of squares taken about the cell's mean as the analysis of the cases takes
  // it.
  void End() override {
    std::vector<CellMoments>& moments = moments_;
    moments.assign(firstRows_.size(), CellMoments());
    for (const Case& c : cases_) {
      CellMoments& m = moments[c.cell];
      if (m.count == 0.0) m.shift = c.y;
      m.count += 1.0;
      m.shiftedSum += c.y - m.shift;
    }
    std::vector<double> mean(moments.size());
    for (std::size_t k = 0; k < moments.size(); ++k) {
      mean[k] = moments[k].shiftedSum / moments[k].count;
    }
    for (const Case& c : cases_) {
      CellMoments& m = moments[c.cell];
      const double d = (c.y - m.shift) - mean[c.cell];
      m.withinSS += d * d;
    }
    cases_ = std::vector<Case>();
    slots_ = std::vector<std::uint32_t>();
  }

  std::size_t cellCount() const { return firstRows_.size(); }
  std::string key(std::size_t cell) const {
    return keys_.substr(keyStart_[cell], keyStart_[cell + 1] - keyStart_[cell]);
  }
  const CellMoments& moments(std::size_t cell) const { return moments_[cell]; }
  bool responseText() const { return responseText_; }
  bool notNumber(std::size_t factor) const { return notNumber_[factor]; }
  bool tooMany() const { return tooMany_; }
  const StreamedCells::Range& responseRange() const { return responseRange_; }
  const StreamedCells::Range& factorRange(std::size_t factor) const {
    return factorRanges_[factor];
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr std::size_t kFirstSlots = 1024;

  struct Case {
    std::uint32_t cell;
    double y;
  };

  // The cell of the key in key_, a new one when unseen; kEmpty beyond kMostCells.
  std::uint32_t CellOf(std::int64_t row) {
    const char* key = key_.bytes.data();
    const std::size_t size = key_.length;
    const std::uint64_t hash = MixBits(HashBytes(key, size));
    std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;
    for (std::uint32_t cell; (cell = slots_[slot]) != kEmpty; slot = (slot + 1) & mask) {
      if (hashes_[cell] == hash && keyStart_[cell + 1] - keyStart_[cell] == size &&
          std::memcmp(keys_.data() + keyStart_[cell], key, size) == 0) {
        return cell;
      }
    }
    if (firstRows_.size() == kMostCells) {
      tooMany_ = true;
      return kEmpty;
    }
    const std::uint32_t cell = static_cast<std::uint32_t>(firstRows_.size());
    slots_[slot] = cell;
    hashes_.push_back(hash);
    keys_.append(key, size);
    keyStart_.push_back(keys_.size());
    firstRows_.push_back(row);
    if (8 * firstRows_.size() > slots_.size()) {
      slots_.assign(2 * slots_.size(), kEmpty);
      mask = slots_.size() - 1;
      for (std::uint32_t k = 0; k < firstRows_.size(); ++k) {
        std::size_t s = static_cast<std::size_t>(hashes_[k] >> 32) & mask;
        while (slots_[s] != kEmpty) s = (s + 1) & mask;
        slots_[s] = k;
      }
    }
    return cell;
  }

  const std::size_t factorCount_;
  const bool decimalComma_;
  std::vector<bool> notNumber_;
  StreamedCells::Range responseRange_;
  std::vector<StreamedCells::Range> factorRanges_;
  bool responseText_ = false;
  bool tooMany_ = false;
  RowKey key_;
  std::string scratch_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint64_t> hashes_;
  std::string keys_;
  std::vector<std::size_t> keyStart_{0};
  std::vector<std::int64_t> firstRows_;
  std::vector<Case> cases_;
  std::vector<CellMoments> moments_;
};

class CellSinks : public host::csv::RowSinks {
 public:
  CellSinks(std::size_t factorCount, bool decimalComma)
      : factorCount_(factorCount), decimalComma_(decimalComma) {}
  void Begin(std::size_t pieceCount) override {
    pieces.clear();
    for (std::size_t k = 0; k < pieceCount; ++k) {
      pieces.push_back(std::make_unique<PieceCells>(factorCount_, decimalComma_));
    }
  }
  host::csv::RowSink& Sink(std::size_t piece) override { return *pieces[piece]; }

  std::vector<std::unique_ptr<PieceCells>> pieces;

 private:
  std::size_t factorCount_;
  bool decimalComma_;
};

// The factors' values of a cell from its key.
void SplitKey(const std::string& key, std::vector<std::vector<std::string>>& values) {
  std::size_t at = 0;
  for (std::vector<std::string>& factor : values) {
    std::uint32_t size = 0;
    std::memcpy(&size, key.data() + at, sizeof size);
    at += sizeof size;
    factor.push_back(key.substr(at, size));
    at += size;
  }
}

}  // namespace

// Values come in row order: the first present one starts both limits, a later one moves a limit
// only when it lies beyond it (so that of -0.0 and 0.0 the first stays).
void StreamedCells::Range::Add(double value) {
  if (!any || value < low) low = value;
  if (!any || value > high) high = value;
  any = true;
}

void StreamedCells::Range::Join(const Range& later) {
  if (!later.any) return;
  Add(later.low);
  Add(later.high);
}

StreamedCells StreamCells(const std::string& path, const host::CsvFormat& format,
                          const std::string& response, const std::vector<std::string>& factors,
                          unsigned threads) {
  StreamedCells cells;
  std::vector<std::string> chosen{response};
  chosen.insert(chosen.end(), factors.begin(), factors.end());
  CellSinks sinks(factors.size(), format.decimalComma);
  const host::csv::RowsResult read =
      host::csv::ReadCsvFileRows(path, format, chosen, sinks, threads);
  if (!read.ok) {
    cells.reason = read.message;
    return cells;
  }
  cells.rows = read.rows;
  cells.decimalComma = format.decimalComma;
  cells.response = read.names[0];
  cells.factors.assign(read.names.begin() + 1, read.names.end());
  cells.numeric.assign(factors.size(), true);
  cells.values.assign(factors.size(), std::vector<std::string>());
  cells.factorRanges.assign(factors.size(), StreamedCells::Range());
  std::unordered_map<std::string, std::size_t> cellOfKey;
  for (const std::unique_ptr<PieceCells>& piece : sinks.pieces) {
    cells.responseRange.Join(piece->responseRange());
    for (std::size_t v = 0; v < factors.size(); ++v) {
      cells.factorRanges[v].Join(piece->factorRange(v));
    }
    if (piece->responseText()) cells.reason = "the response column holds text";
    if (piece->tooMany()) cells.reason = "more than " + std::to_string(kMostCells) + " cells";
    for (std::size_t v = 0; v < factors.size(); ++v) {
      if (piece->notNumber(v)) cells.numeric[v] = false;
    }
    for (std::size_t k = 0; k < piece->cellCount() && cells.reason.empty(); ++k) {
      std::string key = piece->key(k);
      const auto found = cellOfKey.find(key);
      if (found != cellOfKey.end()) {
        JoinMoments(cells.moments[found->second], piece->moments(k));
        continue;
      }
      if (cells.moments.size() == kMostCells) {
        cells.reason = "more than " + std::to_string(kMostCells) + " cells";
        break;
      }
      SplitKey(key, cells.values);
      cellOfKey.emplace(std::move(key), cells.moments.size());
      cells.moments.push_back(piece->moments(k));
    }
    if (!cells.reason.empty()) return cells;
  }
  cells.summed = true;
  return cells;
}

bool LoadStreamedWorksheet(const StreamedCells& cells, host::Worksheet& worksheet) {
  worksheet.Clear();
  std::vector<double> means;
  means.reserve(cells.moments.size());
  for (const CellMoments& m : cells.moments) means.push_back(m.shift + m.shiftedSum / m.count);
  if (!worksheet.AddNumericColumn(cells.response, means)) return false;
  std::string scratch;
  for (std::size_t v = 0; v < cells.factors.size(); ++v) {
    if (!cells.numeric[v]) {
      if (!worksheet.AddTextColumn(cells.factors[v], cells.values[v])) return false;
      continue;
    }
    std::vector<double> numbers;
    numbers.reserve(cells.values[v].size());
    for (const std::string& value : cells.values[v]) {
      double number = kMissingValue;
      const FieldText field{value.data(), value.size(), false};
      if (ReadNumber(field, cells.decimalComma, &number, scratch) != Reading::kNumber) {
        number = kMissingValue;
      }
      numbers.push_back(number);
    }
    if (!worksheet.AddNumericColumn(cells.factors[v], numbers)) return false;
  }
  return true;
}

void ComputeFromStreamedCells(const StreamedCells& cells, int slot) {
  if (IsValidSlot(slot) && SlotTable[slot] != nullptr) {
    // The ranges that name resolution found in the cells' columns, replaced by the cases'.
    NestedRecordView record(SlotTable[slot]);
    auto setRange = [](ColumnEntryView column, const StreamedCells::Range& range) {
      column.rangeLow() = range.any ? range.low : kMissingValue;
      column.rangeHigh() = range.any ? range.high : kMissingValue;
    };
    setRange(record.responseColumn(), cells.responseRange);
    for (std::size_t v = 0; v < cells.factors.size(); ++v) {
      if (cells.numeric[v])
        setRange(record.factorColumn(static_cast<int>(v)), cells.factorRanges[v]);
    }
  }
  ComputeNestedFromCellMoments(slot, cells.moments.data(), cells.moments.size());
}

}  // namespace nested_tool
