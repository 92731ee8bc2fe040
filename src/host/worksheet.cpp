#include "host/worksheet.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/missing_value.h"
#include "common/names.h"

namespace host {
namespace {

// A name as the worksheet's index holds it: normalised and in lower case, so that names equal
// by SameName meet.
std::string FoldedName(const std::string& name) {
  std::string folded = NormaliseName(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

using platform::BlockHandle;

constexpr std::uint64_t kLargestBlock = std::numeric_limits<std::uint32_t>::max();
// Digits of a whole number that a double always holds exactly.
constexpr std::ptrdiff_t kExactDigits = 15;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Bytes a column of that kind and width needs for rows values, 0 when it is more than a block
// can hold.
std::uint64_t ColumnBytes(char kind, int textWidth, std::uint64_t rows) {
  std::uint64_t perRow = kind == 'N' ? sizeof(double) : static_cast<std::uint64_t>(textWidth);
  if (perRow != 0 && rows > kLargestBlock / perRow) return 0;
  return rows * perRow;
}

bool FitsInBlock(char kind, int textWidth, std::uint64_t rows) {
  return rows == 0 || ColumnBytes(kind, textWidth, rows) != 0;
}

// A locked view of a block for the length of a scope.
class Locked {
 public:
  explicit Locked(BlockHandle handle)
      : handle_(handle), data_(static_cast<unsigned char*>(platform::BlockLock(handle))) {}
  ~Locked() {
    if (data_ != nullptr) platform::BlockUnlock(handle_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  unsigned char* bytes() const { return data_; }
  double* numbers() const { return reinterpret_cast<double*>(data_); }

 private:
  BlockHandle handle_;
  unsigned char* data_;
};

// Writes missing values into rows [first, last) of a column's block.
void FillMissing(const WorksheetColumn& column, int first, int last) {
  if (first >= last) return;
  Locked block(column.data);
  if (block.bytes() == nullptr) return;
  if (column.kind == 'N') {
    for (int row = first; row < last; ++row) block.numbers()[row] = kMissingValue;
  } else {
    std::size_t width = static_cast<std::size_t>(column.textWidth);
    std::memset(block.bytes() + first * width, 0, (last - first) * width);
  }
}

// A new block for rows values of a column, the present ones copied and the rest missing.
BlockHandle ResizedCopy(const WorksheetColumn& column, int oldRows, int newRows) {
  BlockHandle fresh = platform::BlockAlloc(
      static_cast<std::uint32_t>(ColumnBytes(column.kind, column.textWidth, newRows)));
  if (fresh == 0) return 0;
  {
    Locked from(column.data);
    Locked to(fresh);
    int kept = oldRows < newRows ? oldRows : newRows;
    std::size_t rowBytes = column.kind == 'N' ? sizeof(double) : column.textWidth;
    if (from.bytes() != nullptr && kept > 0) {
      std::memcpy(to.bytes(), from.bytes(), kept * rowBytes);
    }
  }
  WorksheetColumn grown = column;
  grown.data = fresh;
  FillMissing(grown, oldRows, newRows);
  return fresh;
}

bool AnyLocked(const std::vector<WorksheetColumn>& columns) {
  for (const WorksheetColumn& column : columns) {
    if (platform::BlockLockCount(column.data) > 0) return true;
  }
  return false;
}

// Lengthens every column to newRows, padding with missing values. The blocks are replaced, so
// nothing changes unless every new block can be had and no old one is locked (a caller holding
// a lock holds a pointer into it).
bool GrowColumns(std::vector<WorksheetColumn>& columns, int& rows, int newRows) {
  if (newRows <= rows) return true;
  if (AnyLocked(columns)) return false;
  for (const WorksheetColumn& column : columns) {
    if (!FitsInBlock(column.kind, column.textWidth, newRows)) return false;
  }
  std::vector<BlockHandle> fresh;
  fresh.reserve(columns.size());
  for (const WorksheetColumn& column : columns) {
    BlockHandle handle = ResizedCopy(column, rows, newRows);
    if (handle == 0) {
      for (BlockHandle made : fresh) platform::BlockFree(made);
      return false;
    }
    fresh.push_back(handle);
  }
  for (std::size_t j = 0; j < columns.size(); ++j) {
    platform::BlockFree(columns[j].data);
    columns[j].data = fresh[j];
  }
  rows = newRows;
  return true;
}

// The shortest decimal text that reads back as the same double.
std::string ShortestText(double value) {
  char buffer[64];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

namespace {

// For a decimal number that is too small or too large for a double ([first, end): digits with
// an optional point, then an optional exponent): true when it is too small. Such a number is
// 0.d1d2... times 10 to some power, and only its sign tells the two apart: a double reaches from
// about 10 to the -323 to 10 to the 308.
bool UnderflowsToZero(const char* first, const char* end) {
  long power = 0;
  bool nonZeroSeen = false;
  bool afterPoint = false;
  const char* c = first;
  for (; c < end && *c != 'e' && *c != 'E'; ++c) {
    if (*c == '.') {
      afterPoint = true;
    } else if (nonZeroSeen || *c != '0') {
      nonZeroSeen = true;
      if (!afterPoint) ++power;
    } else if (afterPoint) {
      --power;  // a zero between the point and the first nonzero digit
    }
  }
  if (c < end) {
    ++c;
    const bool negative = c < end && *c == '-';
    if (c < end && (*c == '-' || *c == '+')) ++c;
    long exponent = 0;
    for (; c < end && exponent < 100000000; ++c) exponent = exponent * 10 + (*c - '0');
    power += negative ? -exponent : exponent;
  }
  return power < 0;
}

}  // namespace

CellReading ReadCell(const char* text, std::size_t length, double* value) {
  const char* begin = text;
  const char* end = text + length;
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  if (begin == end) return CellReading::kBlank;
  // from_chars takes no plus sign; one is allowed here in place of a minus.
  const char* number = *begin == '+' ? begin + 1 : begin;
  const char* first = *begin == '-' ? begin + 1 : number;
  // A digit or a point must come first: this refuses "inf", "nan" and a doubled sign.
  if (first == end || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.')) {
    return CellReading::kOther;
  }
  // Numbers of up to 15 digits with at most one point and no exponent, the common case of codes,
  // counts and measurements: the digits are an exact double, and so is the power of ten below 1e23
  // they are divided by, so that the one division rounds as from_chars does.
  if (end - first <= kExactDigits + 1) {
    std::int64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point, -1 before one
    const char* c = first;
    for (; c < end; ++c) {
      if (*c >= '0' && *c <= '9') {
        digits = digits * 10 + (*c - '0');
        ++count;
        if (fraction >= 0) ++fraction;
      } else if (*c == '.' && fraction < 0) {
        fraction = 0;
      } else {
        break;
      }
    }
    if (c == end && count > 0 && count <= kExactDigits) {
      static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      double magnitude = static_cast<double>(digits);
      if (fraction > 0) magnitude /= kPowers[fraction];
      *value = *begin == '-' ? -magnitude : magnitude;
      return CellReading::kNumber;
    }
  }
  double parsed = 0.0;
  std::from_chars_result result = std::from_chars(number, end, parsed);
  if (result.ec == std::errc::result_out_of_range && result.ptr == end) {
    if (!UnderflowsToZero(first, end)) return CellReading::kOutOfRange;
    *value = *begin == '-' ? -0.0 : 0.0;
    return CellReading::kNumber;
  }
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) {
    return CellReading::kOther;
  }
  *value = parsed;
  return CellReading::kNumber;
}

Worksheet::~Worksheet() {
  Clear();
}

int Worksheet::Find(const std::string& name) const {
  const std::string held = NormaliseName(name);
  if (!IsWellFormedName(held)) return -1;
  auto it = index_.find(FoldedName(held));
  return it != index_.end() && it->second >= 0 ? it->second : -1;
}

std::vector<int> Worksheet::ColumnsNamed(const std::string& name) const {
  std::vector<int> named;
  auto it = index_.find(FoldedName(name));
  if (it == index_.end()) return named;
  if (it->second >= 0) return {it->second};
  for (int j = 0; j < columnCount(); ++j) {
    if (SameName(columns_[j].name, name)) named.push_back(j);
  }
  return named;
}

bool Worksheet::IsReachable(int column) const {
  return column >= 0 && column < columnCount() && Find(columns_[column].name) == column;
}

bool Worksheet::Bears(const std::string& name) const {
  const std::string folded = FoldedName(name);
  return index_.count(folded) > 0 || keptNames_.count(folded) > 0;
}

void Worksheet::Index(int j) {
  auto [it, added] = index_.emplace(FoldedName(columns_[j].name), j);
  if (!added) it->second = kRepeatedName;
}

void Worksheet::Append(const WorksheetColumn& column) {
  columns_.push_back(column);
  try {
    Index(columnCount() - 1);
  } catch (...) {
    columns_.pop_back();
    throw;
  }
}

bool Worksheet::Rename(int column, const std::string& name) {
  const std::string held = NormaliseName(name);
  if (column < 0 || column >= columnCount() || !IsWellFormedName(held)) return false;
  const std::vector<int> bearers = ColumnsNamed(held);
  if (!bearers.empty() && !(bearers.size() == 1 && bearers[0] == column)) return false;
  std::unordered_map<std::string, int> index;
  index.swap(index_);
  WorksheetColumn& renamed = columns_[column];
  const std::string old = renamed.name;
  renamed.name = held;
  try {
    for (int j = 0; j < columnCount(); ++j) Index(j);
    keptNames_.insert(FoldedName(renamed.fileName));
  } catch (...) {
    renamed.name = old;
    index_.swap(index);
    throw;
  }
  return true;
}

bool Worksheet::AdoptColumn(const std::string& name, char kind, platform::BlockHandle data,
                            int textWidth, int rows) {
  std::string held = NormaliseName(name);
  if (kind != 'N' && kind != 'C') return false;
  if (kind == 'C' && textWidth < 1) return false;
  if (rows < 0 || (!columns_.empty() && rows != rows_)) return false;
  if (!FitsInBlock(kind, textWidth, rows)) return false;
  if (data == 0 || platform::BlockSize(data) != ColumnBytes(kind, textWidth, rows)) return false;
  WorksheetColumn column;
  column.name = held;
  column.fileName = held;
  column.kind = kind;
  column.data = data;
  column.textWidth = kind == 'C' ? textWidth : 0;
  Append(column);
  rows_ = rows;
  return true;
}

bool Worksheet::AddNumericColumn(const std::string& name, const std::vector<double>& values) {
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  int rows = static_cast<int>(values.size());
  std::string held = NormaliseName(name);
  if (!IsWellFormedName(held) || Bears(held)) return false;
  if ((!columns_.empty() && rows != rows_) || !FitsInBlock('N', 0, rows)) return false;
  BlockHandle data = platform::BlockAlloc(static_cast<std::uint32_t>(ColumnBytes('N', 0, rows)));
  if (data == 0) return false;
  {
    Locked block(data);
    if (rows > 0) std::memcpy(block.bytes(), values.data(), values.size() * sizeof(double));
  }
  if (!AdoptColumn(held, 'N', data, 0, rows)) {
    platform::BlockFree(data);
    return false;
  }
  return true;
}

bool Worksheet::AddTextColumn(const std::string& name, const std::vector<std::string>& values) {
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  int rows = static_cast<int>(values.size());
  std::string held = NormaliseName(name);
  if (!IsWellFormedName(held) || Bears(held)) return false;
  if (!columns_.empty() && rows != rows_) return false;
  std::size_t width = 1;
  for (const std::string& value : values) {
    // A zero byte would end the value early in its zero-padded slot.
    if (value.find('\0') != std::string::npos) return false;
    if (value.size() > width) width = value.size();
  }
  if (width > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  int textWidth = static_cast<int>(width);
  if (!FitsInBlock('C', textWidth, rows)) return false;
  BlockHandle data =
      platform::BlockAlloc(static_cast<std::uint32_t>(ColumnBytes('C', textWidth, rows)));
  if (data == 0) return false;
  {
    Locked block(data);
    for (int row = 0; row < rows; ++row) {
      const std::string& value = values[row];
      std::memcpy(block.bytes() + static_cast<std::size_t>(row) * width, value.data(),
                  value.size());
    }
  }
  if (!AdoptColumn(held, 'C', data, textWidth, rows)) {
    platform::BlockFree(data);
    return false;
  }
  return true;
}

int Worksheet::AppendEmptyNumericColumn(const std::string& name) {
  std::string held = NormaliseName(name);
  if (!IsWellFormedName(held) || Bears(held)) return 0;
  BlockHandle data = platform::BlockAlloc(static_cast<std::uint32_t>(ColumnBytes('N', 0, rows_)));
  if (data == 0) return 0;
  WorksheetColumn column;
  column.name = held;
  column.fileName = held;
  column.kind = 'N';
  column.data = data;
  FillMissing(column, 0, rows_);
  Append(column);
  return columnCount();
}

bool Worksheet::MakeNumeric(int column) {
  if (column < 1 || column > columnCount()) return false;
  WorksheetColumn& target = columns_[column - 1];
  if (target.kind == 'N') return true;
  if (platform::BlockLockCount(target.data) > 0) return false;
  BlockHandle data = platform::BlockAlloc(static_cast<std::uint32_t>(ColumnBytes('N', 0, rows_)));
  if (data == 0) return false;
  {
    // Text that reads as a number keeps its value; any other text becomes missing.
    Locked from(target.data);
    Locked to(data);
    std::size_t width = static_cast<std::size_t>(target.textWidth);
    for (int row = 0; row < rows_; ++row) {
      const char* text = reinterpret_cast<const char*>(from.bytes() + row * width);
      double value = kMissingValue;
      if (ReadCell(text, strnlen(text, width), &value) != CellReading::kNumber) {
        value = kMissingValue;
      }
      to.numbers()[row] = value;
    }
  }
  platform::BlockFree(target.data);
  target.data = data;
  target.kind = 'N';
  target.textWidth = 0;
  target.changed = true;
  return true;
}

bool Worksheet::Clear(int column) {
  if (column < 1 || column > columnCount()) return false;
  FillMissing(columns_[column - 1], 0, rows_);
  columns_[column - 1].changed = true;
  return true;
}

bool Worksheet::SetCellText(int column, int row, const std::string& text) {
  if (column < 1 || column > columnCount() || row < 1) return false;
  if (columns_[column - 1].kind != 'N') return false;
  double value = kMissingValue;
  CellReading reading = ReadCell(text.data(), text.size(), &value);
  if (reading != CellReading::kNumber && reading != CellReading::kBlank) return false;
  if (reading == CellReading::kBlank) value = kMissingValue;
  if (!GrowColumns(columns_, rows_, row)) return false;
  Locked block(columns_[column - 1].data);
  if (block.bytes() == nullptr) return false;
  block.numbers()[row - 1] = value;
  columns_[column - 1].changed = true;
  return true;
}

bool Worksheet::SetLength(int column, int rows) {
  if (column < 1 || column > columnCount() || rows < 0) return false;
  if (!GrowColumns(columns_, rows_, rows)) return false;
  if (rows < rows_) columns_[column - 1].changed = true;
  FillMissing(columns_[column - 1], rows, rows_);
  return true;
}

double Worksheet::NumberAt(int column, int row) const {
  if (column < 0 || column >= columnCount() || row < 0 || row >= rows_) return kMissingValue;
  const WorksheetColumn& source = columns_[column];
  Locked block(source.data);
  if (block.bytes() == nullptr) return kMissingValue;
  if (source.kind == 'N') return block.numbers()[row];
  std::size_t width = static_cast<std::size_t>(source.textWidth);
  const char* text = reinterpret_cast<const char*>(block.bytes() + row * width);
  double value = kMissingValue;
  if (ReadCell(text, strnlen(text, width), &value) != CellReading::kNumber) return kMissingValue;
  return value;
}

std::string Worksheet::TextAt(int column, int row) const {
  if (column < 0 || column >= columnCount() || row < 0 || row >= rows_) return std::string();
  const WorksheetColumn& source = columns_[column];
  Locked block(source.data);
  if (block.bytes() == nullptr) return std::string();
  if (source.kind == 'N') {
    double value = block.numbers()[row];
    return value == kMissingValue ? std::string() : ShortestText(value);
  }
  std::size_t width = static_cast<std::size_t>(source.textWidth);
  const char* text = reinterpret_cast<const char*>(block.bytes() + row * width);
  return std::string(text, strnlen(text, width));
}

void Worksheet::Clear() {
  for (const WorksheetColumn& column : columns_) platform::BlockFree(column.data);
  columns_.clear();
  index_.clear();
  keptNames_.clear();
  rows_ = 0;
  source_.reset();
}

}  // namespace host
