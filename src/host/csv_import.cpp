#include "host/csv_import.h"

#include <csv.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/missing_value.h"
#include "common/names.h"

namespace host {
namespace {

using platform::BlockHandle;

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// The parser's field buffer grows in steps of this size (its own default step is 128 bytes).
constexpr std::size_t kFieldBufferStep = std::size_t{64} << 10;
constexpr std::uint64_t kLargestBlock = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kMostRows = std::numeric_limits<int>::max();
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkBytes = 3;
// Longest stretch of a name or value quoted in a message.
constexpr std::size_t kQuotedBytes = 40;
// Longest field of the header line read before its check: a name has at most
// kMaxVariableNameLength characters, and blanks around it are few.
constexpr std::size_t kLongestHeaderField = 4096;

// RFC 4180: spaces belong to the field, so the parser is told that nothing is a space (by
// default it trims spaces and tabs around unquoted fields).
int NothingIsSpace(unsigned char) {
  return 0;
}

bool IsBlankField(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  return true;
}

// Counts line ends the way lines are numbered: CR LF, a lone LF and a lone CR each end one line.
struct LineEndCounter {
  std::int64_t count = 0;
  bool afterCarriageReturn = false;

  // Every CR and every LF, less the LFs that follow a CR: written as sums without branches, which
  // the compiler turns into vector code.
  void Feed(const char* bytes, std::size_t length) {
    if (length == 0) return;
    std::int64_t ends = 0;
    std::int64_t pairs = afterCarriageReturn && bytes[0] == '\n' ? 1 : 0;
    for (std::size_t i = 0; i < length; ++i) {
      ends += (bytes[i] == '\r') + (bytes[i] == '\n');
    }
    for (std::size_t i = 1; i < length; ++i) {
      pairs += (bytes[i - 1] == '\r') & (bytes[i] == '\n');
    }
    count += ends - pairs;
    afterCarriageReturn = bytes[length - 1] == '\r';
  }
};

std::int64_t CountLineEnds(const char* bytes, std::size_t length) {
  std::size_t i = 0;
  while (i < length && bytes[i] != '\r' && bytes[i] != '\n') ++i;
  if (i == length) return 0;
  LineEndCounter counter;
  counter.Feed(bytes, length);
  return counter.count;
}

// A name or value as it may appear in a message: quoted, bytes that would not print escaped,
// and cut short when long.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  std::size_t shown = text.size() < kQuotedBytes ? text.size() : kQuotedBytes;
  for (std::size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += "...";
  out += '"';
  return out;
}

// "NA" or "NaN", blanks around it allowed: a missing value in a numeric column.
bool IsNotAvailable(const char* text, std::size_t length) {
  std::size_t begin = 0;
  while (begin < length && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  if (begin == length || text[begin] != 'N') return false;
  std::size_t end = length;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  const std::string_view word(text + begin, end - begin);
  return word == "NA" || word == "NaN";
}

// How a value of a numeric column reads: as ReadCell, but "NA" and "NaN" are blank, and with a
// decimal comma the comma takes the place of the point (a point makes the value no number).
CellReading ReadValue(const char* text, std::size_t length, bool decimalComma, double* value) {
  if (IsNotAvailable(text, length)) return CellReading::kBlank;
  if (!decimalComma) return ReadCell(text, length, value);
  if (std::memchr(text, '.', length) != nullptr) return CellReading::kOther;
  const char* comma = static_cast<const char*>(std::memchr(text, ',', length));
  if (comma == nullptr) return ReadCell(text, length, value);
  std::string pointed(text, length);
  pointed[static_cast<std::size_t>(comma - text)] = '.';
  return ReadCell(pointed.data(), pointed.size(), value);
}

std::string SeparatorText(char separator) {
  return separator == '\t' ? std::string("a tab") : "'" + std::string(1, separator) + "'";
}

// The character other than the separator in use that the names of a refused header line seem to
// be separated by; 0 when none.
char LikelySeparator(const std::vector<std::string>& names, char separator) {
  static const char kCandidates[] = {',', ';', '\t', '|'};
  char likely = 0;
  std::size_t most = 0;
  for (char candidate : kCandidates) {
    if (candidate == separator) continue;
    std::size_t count = 0;
    for (const std::string& name : names) {
      for (char c : name) count += c == candidate ? 1 : 0;
    }
    if (count > most) {
      most = count;
      likely = candidate;
    }
  }
  return likely;
}

std::string FoldedName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool IsNameCharacter(unsigned char c) {
  return (c < 0x80 && std::isalnum(c)) || c == '_' || c == '.';
}

// A name that follows the rules, made from a refused one: other characters become '_', a letter
// is put first when there is none, the rest is cut to the longest name, and a digit at its end
// tells it apart from the names taken before it.
std::string SuggestedName(const std::string& name,
                          const std::unordered_map<std::string, std::size_t>& taken) {
  std::string base;
  for (char c : name) {
    if (IsNameCharacter(static_cast<unsigned char>(c))) {
      base += c;
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  if (base.empty() || !std::isalpha(static_cast<unsigned char>(base[0]))) base.insert(0, "X");
  if (base.size() > kMaxVariableNameLength) base.resize(kMaxVariableNameLength);
  std::string suggested = base;
  for (int k = 2; taken.count(FoldedName(suggested)) > 0 && k < 1000; ++k) {
    const std::string digits = std::to_string(k);
    suggested = base.substr(0, kMaxVariableNameLength - digits.size()) + digits;
  }
  return suggested;
}

// Why a name that is not empty is refused, the rules and a name to take instead.
std::string NameRefusal(const std::string& name,
                        const std::unordered_map<std::string, std::size_t>& taken) {
  std::string why;
  if (name.size() > kMaxVariableNameLength) {
    why = "the name is longer than " + std::to_string(kMaxVariableNameLength) + " characters";
  } else if (!std::isalpha(static_cast<unsigned char>(name[0])) ||
             static_cast<unsigned char>(name[0]) >= 0x80) {
    why = "the name does not begin with a letter";
  } else {
    std::size_t at = 0;
    while (at < name.size() && IsNameCharacter(static_cast<unsigned char>(name[at]))) ++at;
    why = "the name holds " + Quoted(name.substr(at, 1));
  }
  return why + "; a column name has 1 to " + std::to_string(kMaxVariableNameLength) +
         " characters, a letter first, then letters, digits, '_' and '.'; rename the column, "
         "for example to " +
         Quoted(SuggestedName(name, taken));
}

std::string LineText(std::int64_t line) {
  return "line " + std::to_string(line);
}

std::string ColumnText(std::size_t index, const std::string& name) {
  std::string text = "column " + std::to_string(index + 1);
  if (!name.empty()) text += " (" + Quoted(name) + ")";
  return text;
}

// What the reader learns of one column in the first pass, and the block it fills in the second.
struct ColumnPlan {
  std::string name;
  bool numeric = true;     // every present value so far is a number
  std::size_t widest = 0;  // bytes of the longest present value
  std::string notNumber;   // for a text column, where its first value that is no number is
  BlockHandle block = 0;
  unsigned char* data = nullptr;  // the block, locked while the second pass fills it
  int textWidth = 0;
};

enum class Pass { kSurvey, kFill };

// One pass of the parser over the input. The survey pass reads the header, checks every row and
// learns the columns; the fill pass writes each value into its column's block and makes sure the
// input still reads as it did.
class PassReader {
 public:
  PassReader(Pass pass, const CsvFormat& format, std::vector<ColumnPlan>& columns,
             std::int64_t expectedRows)
      : pass_(pass), format_(format), columns_(columns), expectedRows_(expectedRows) {
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    csv_set_delim(&parser_, static_cast<unsigned char>(format.separator));
    csv_set_space_func(&parser_, NothingIsSpace);
    csv_set_blk_size(&parser_, kFieldBufferStep);
  }
  ~PassReader() { csv_free(&parser_); }
  PassReader(const PassReader&) = delete;
  PassReader& operator=(const PassReader&) = delete;

  // Takes the next bytes of the input; false once the input is refused.
  bool Feed(const char* bytes, std::size_t length) {
    if (failed_) return false;
    if (!startSeen_) {
      // Hold back the first bytes until it is known whether they are a byte order mark.
      while (length > 0 && start_.size() < kByteOrderMarkBytes) {
        start_ += *bytes++;
        --length;
      }
      if (start_.size() < kByteOrderMarkBytes) return true;
      if (!FeedStart()) return false;
    }
    return Parse(bytes, length);
  }

  // Ends the input; false when it is refused.
  bool Finish() {
    if (failed_) return false;
    if (!startSeen_ && !FeedStart()) return false;
    if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0) {
      if (!failed_) {
        // Only an open quoted field makes the parser refuse the end of its input.
        Fail(LineText(rowStartLine_ + lineEndsInRow_) + ", " + CurrentColumn() +
             ": the quoted field that begins on this line has no closing quote");
      }
      return false;
    }
    if (failed_) return false;
    if (inHeader_) {
      Fail("line 1: no header line; the first line must hold the column names");
      return false;
    }
    // Blank lines still held back (after the last row) are dropped: they are not rows.
    if (pass_ == Pass::kFill && rows_ != expectedRows_) Changed();
    return !failed_;
  }

  const std::string& error() const { return error_; }
  char likelySeparator() const { return likelySeparator_; }
  std::int64_t rows() const { return rows_; }

 private:
  static void OnField(void* field, std::size_t length, void* self) {
    static_cast<PassReader*>(self)->Field(field != nullptr ? static_cast<const char*>(field) : "",
                                          length);
  }
  static void OnRowEnd(int terminator, void* self) {
    static_cast<PassReader*>(self)->RowEnd(terminator);
  }

  bool FeedStart() {
    startSeen_ = true;
    std::string start;
    start.swap(start_);
    std::size_t skip =
        start.compare(0, kByteOrderMarkBytes, kByteOrderMark) == 0 ? kByteOrderMarkBytes : 0;
    return Parse(start.data() + skip, start.size() - skip);
  }

  bool Parse(const char* bytes, std::size_t length) {
    if (length == 0) return !failed_;
    if (pass_ == Pass::kSurvey && headerScan_.open && !ScanHeader(bytes, length)) return false;
    std::size_t done = csv_parse(&parser_, bytes, length, OnField, OnRowEnd, this);
    if (failed_) return false;
    if (done < length) {
      LineEndCounter before = lineEnds_;
      before.Feed(bytes, done);
      std::string where = LineText(before.count + 1) + ", " + CurrentColumn() + ": ";
      if (csv_error(&parser_) != CSV_EPARSE) {
        Fail(where + "out of memory while reading the field");
      } else if (bytes[done] == '"') {
        Fail(where +
             "a quote mark inside a field that does not begin with one; enclose the whole field "
             "in quotes and double each quote mark inside it");
      } else {
        Fail(where +
             "text follows the closing quote of a quoted field; a quote mark inside a quoted "
             "field must be doubled");
      }
      return false;
    }
    lineEnds_.Feed(bytes, length);
    return true;
  }

  // The parser hands over a field only when it is complete, so a header line with a name of
  // gigabytes would be held whole before its check. The header's bytes are therefore looked at
  // as they come: a field far longer than any name, blanks around it included, is refused at
  // once. Quotes are followed so that a comma or line break inside them splits nothing.
  bool ScanHeader(const char* bytes, std::size_t length) {
    HeaderScan& scan = headerScan_;
    for (std::size_t i = 0; i < length && scan.open; ++i) {
      const char c = bytes[i];
      if (c == '"') scan.quoted = !scan.quoted;
      if (scan.quoted || (c != format_.separator && c != '\n' && c != '\r')) {
        if (c != ' ' && c != '\t') scan.lineBlank = false;
        if (scan.fieldStart.size() <= kQuotedBytes) scan.fieldStart += c;
        if (++scan.fieldBytes > kLongestHeaderField) {
          Fail(LineText(scan.line) + ", " + ColumnText(scan.column, scan.fieldStart) + ": " +
               NameRefusal(NormaliseName(scan.fieldStart), {}));
          return false;
        }
        scan.afterCarriageReturn = false;
        continue;
      }
      scan.fieldBytes = 0;
      scan.fieldStart.clear();
      if (c == format_.separator) {
        ++scan.column;
        scan.lineBlank = false;
        scan.afterCarriageReturn = false;
        continue;
      }
      // A line end: the header ends with its first line that is not blank.
      if (c == '\n' && scan.afterCarriageReturn) {
        scan.afterCarriageReturn = false;
        continue;
      }
      scan.afterCarriageReturn = c == '\r';
      if (!scan.lineBlank) scan.open = false;
      ++scan.line;
      scan.column = 0;
    }
    return true;
  }

  // The column of the field being read, named when the header names it.
  std::string CurrentColumn() const {
    std::size_t index = static_cast<std::size_t>(fieldsInRow_);
    bool named = !inHeader_ && index < columns_.size();
    return ColumnText(index, named ? columns_[index].name : std::string());
  }

  void Fail(std::string message) {
    if (failed_) return;
    failed_ = true;
    error_ = std::move(message);
  }

  void Changed() { Fail("the file changed while it was being read; read it again"); }

  void Field(const char* text, std::size_t length) {
    if (failed_) return;
    std::int64_t line = rowStartLine_ + lineEndsInRow_;
    lineEndsInRow_ += CountLineEnds(text, length);
    std::size_t index = static_cast<std::size_t>(fieldsInRow_++);
    if (inHeader_) {
      header_.emplace_back(text, length);
      return;
    }
    // A first field that is blank may be the whole of a blank line: wait for the next one.
    if (index == 0) {
      firstBlank_ = IsBlankField(text, length);
      firstLine_ = line;
      if (firstBlank_) return;
      FlushBlankRows();
    } else if (index == 1 && firstBlank_) {
      Value(0, "", 0, firstLine_);
    }
    if (index < columns_.size()) Value(index, text, length, line);
  }

  void RowEnd(int terminator) {
    if (failed_) return;
    // The LF of a CR LF pair arrives as a line end of its own.
    if (terminator == '\n' && afterCarriageReturn_ && fieldsInRow_ == 0) {
      afterCarriageReturn_ = false;
      return;
    }
    afterCarriageReturn_ = terminator == '\r';
    std::int64_t line = rowStartLine_;
    std::int64_t fields = fieldsInRow_;
    bool blank = fields == 0 ||
                 (fields == 1 &&
                  (inHeader_ ? IsBlankField(header_[0].data(), header_[0].size()) : firstBlank_));
    std::int64_t nextLine = rowStartLine_ + lineEndsInRow_ + (terminator >= 0 ? 1 : 0);
    rowStartLine_ = nextLine;
    lineEndsInRow_ = 0;
    fieldsInRow_ = 0;
    firstBlank_ = false;
    if (inHeader_) {
      if (blank) {
        header_.clear();
      } else {
        TakeHeader(line);
      }
      return;
    }
    if (blank) {
      // In a one-column file a blank line is a missing value, unless only blank lines follow.
      if (columns_.size() == 1) ++blankRows_;
      return;
    }
    std::int64_t expected = static_cast<std::int64_t>(columns_.size());
    if (fields < expected) {
      std::size_t absent = static_cast<std::size_t>(fields);
      Fail(LineText(line) + ": expected " + std::to_string(expected) + " fields, found " +
           std::to_string(fields) + " (no value for " + ColumnText(absent, columns_[absent].name) +
           ")");
      return;
    }
    if (fields > expected) {
      Fail(LineText(line) + ": expected " + std::to_string(expected) + " fields, found " +
           std::to_string(fields) + " (" + ColumnText(columns_.size(), std::string()) +
           " has no name in the header line)");
      return;
    }
    AddRows(1, line);
  }

  // Checks the names of the header line (survey) or that they are still the same (fill).
  void TakeHeader(std::int64_t line) {
    inHeader_ = false;
    std::vector<std::string> names;
    names.swap(header_);
    if (pass_ == Pass::kFill) {
      if (names.size() != columns_.size()) return Changed();
      for (std::size_t j = 0; j < names.size(); ++j) {
        if (NormaliseName(names[j]) != columns_[j].name) return Changed();
      }
      return;
    }
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t j = 0; j < names.size(); ++j) {
      std::string name = NormaliseName(names[j]);
      const bool refused = name.empty() || !IsWellFormedName(name);
      const char likely = refused ? LikelySeparator(names, format_.separator) : 0;
      if (likely != 0) {
        likelySeparator_ = likely;
        return Fail(LineText(line) + ": the header line seems separated by " +
                    SeparatorText(likely) + ", not by " + SeparatorText(format_.separator) +
                    "; read the file with " + SeparatorText(likely) + " as the separator");
      }
      std::string where = LineText(line) + ", " + ColumnText(j, std::string());
      if (name.empty()) {
        return Fail(where + ": the column has no name");
      }
      where = LineText(line) + ", " + ColumnText(j, name);
      if (refused) return Fail(where + ": " + NameRefusal(name, seen));
      auto [it, added] = seen.emplace(FoldedName(name), j);
      if (!added) {
        return Fail(where + ": the name repeats that of " +
                    ColumnText(it->second, columns_[it->second].name) +
                    " (letter case does not tell names apart)");
      }
      ColumnPlan plan;
      plan.name = name;
      columns_.push_back(plan);
    }
  }

  // Blank lines held back in a one-column file become missing values once a row follows them.
  void FlushBlankRows() {
    if (blankRows_ == 0) return;
    std::int64_t count = blankRows_;
    blankRows_ = 0;
    for (std::int64_t k = 0; k < count && !failed_; ++k) {
      Value(0, "", 0, rowStartLine_);
      AddRows(1, rowStartLine_);
    }
  }

  void AddRows(std::int64_t count, std::int64_t line) {
    if (failed_) return;
    if (rows_ + count > kMostRows) {
      Fail(LineText(line) + ": more rows than a worksheet holds (" + std::to_string(kMostRows) +
           ")");
      return;
    }
    rows_ += count;
  }

  void Value(std::size_t index, const char* text, std::size_t length, std::int64_t line) {
    if (failed_) return;
    ColumnPlan& column = columns_[index];
    if (pass_ == Pass::kSurvey) {
      if (IsBlankField(text, length)) return;
      if (std::memchr(text, '\0', length) != nullptr) {
        return Fail(LineText(line) + ", " + ColumnText(index, column.name) +
                    ": the value holds a zero byte");
      }
      double number = 0.0;
      if (column.numeric) {
        const CellReading reading = ReadValue(text, length, format_.decimalComma, &number);
        if (reading != CellReading::kNumber && reading != CellReading::kBlank) {
          column.numeric = false;
          column.notNumber =
              LineText(line) + " holds " + Quoted(std::string(text, length)) +
              (reading == CellReading::kOutOfRange ? ", a number beyond the range of doubles"
                                                   : ", which is not a number");
          if (!format_.decimalComma && reading == CellReading::kOther &&
              ReadValue(text, length, true, &number) == CellReading::kNumber) {
            column.notNumber += " unless read with a decimal comma";
          }
        }
      }
      if (length > column.widest) column.widest = length;
      return;
    }
    // A row that the survey did not see: the input changed in between.
    if (rows_ >= expectedRows_) return Changed();
    std::size_t row = static_cast<std::size_t>(rows_);
    if (column.numeric) {
      double number = kMissingValue;
      CellReading reading = ReadValue(text, length, format_.decimalComma, &number);
      if (reading != CellReading::kNumber && reading != CellReading::kBlank) return Changed();
      if (reading == CellReading::kBlank) number = kMissingValue;
      reinterpret_cast<double*>(column.data)[row] = number;
      return;
    }
    if (IsBlankField(text, length)) return;  // a missing text value stays empty (zero bytes)
    std::size_t width = static_cast<std::size_t>(column.textWidth);
    if (length > width || std::memchr(text, '\0', length) != nullptr) return Changed();
    std::memcpy(column.data + row * width, text, length);
  }

  struct HeaderScan {
    bool open = true;  // the header line has not ended yet
    bool quoted = false;
    bool lineBlank = true;
    bool afterCarriageReturn = false;
    std::size_t fieldBytes = 0;
    std::string fieldStart;  // the first bytes of the field, for the message
    std::size_t column = 0;
    std::int64_t line = 1;
  };

  Pass pass_;
  CsvFormat format_;
  HeaderScan headerScan_;
  std::vector<ColumnPlan>& columns_;
  std::int64_t expectedRows_;
  csv_parser parser_;
  bool failed_ = false;
  std::string error_;
  char likelySeparator_ = 0;
  bool startSeen_ = false;
  std::string start_;
  LineEndCounter lineEnds_;  // over the bytes parsed before the current piece
  bool inHeader_ = true;
  std::vector<std::string> header_;
  std::int64_t rowStartLine_ = 1;
  std::int64_t lineEndsInRow_ = 0;  // inside the fields of the current row read so far
  std::int64_t fieldsInRow_ = 0;
  bool firstBlank_ = false;
  std::int64_t firstLine_ = 1;
  bool afterCarriageReturn_ = false;
  std::int64_t blankRows_ = 0;
  std::int64_t rows_ = 0;
};

// Where the bytes come from: each call of Read hands the whole input, from its start, piece by
// piece to a sink (which returns false to stop); false with a message when it cannot be read.
using Sink = std::function<bool(const char*, std::size_t)>;
using Source = std::function<bool(const Sink&, std::string*)>;

Source TextSource(std::string_view text) {
  return [text](const Sink& sink, std::string*) {
    for (std::size_t at = 0; at < text.size(); at += kChunkBytes) {
      std::size_t piece = text.size() - at < kChunkBytes ? text.size() - at : kChunkBytes;
      if (!sink(text.data() + at, piece)) return true;
    }
    return true;
  };
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadFile(const std::string& path, const Sink& sink, std::string* error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    *error = "cannot open " + Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(kChunkBytes);
  for (;;) {
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (got > 0 && !sink(buffer.data(), got)) return true;
    if (got < buffer.size()) {
      if (std::ferror(file.get())) {
        *error = "cannot read " + Quoted(path) + ": " + std::strerror(errno);
        return false;
      }
      return true;
    }
  }
}

void ReleaseBlocks(std::vector<ColumnPlan>& columns) {
  for (ColumnPlan& column : columns) {
    if (column.data != nullptr) platform::BlockUnlock(column.block);
    if (column.block != 0) platform::BlockFree(column.block);
    column.data = nullptr;
    column.block = 0;
  }
}

CsvImportResult Refuse(std::string message) {
  CsvImportResult result;
  result.message = std::move(message);
  return result;
}

// Reads the input twice into the worksheet: the survey learns the columns and the row count, the
// blocks are made to measure, the fill pass writes them; the worksheet takes them at the end.
// A refusal of the content starts with where (the file's path, or nothing).
CsvImportResult Import(const Source& source, const std::string& where, const CsvFormat& format,
                       Worksheet& sheet) {
  sheet.Clear();
  const std::string formatError = CheckCsvFormat(format);
  if (!formatError.empty()) return Refuse(formatError);
  std::vector<ColumnPlan> columns;
  std::string readError;
  std::int64_t rows = 0;
  {
    PassReader survey(Pass::kSurvey, format, columns, 0);
    bool read =
        source([&](const char* bytes, std::size_t length) { return survey.Feed(bytes, length); },
               &readError);
    if (!read) return Refuse(readError);
    if (!survey.Finish()) {
      CsvImportResult refused = Refuse(where + survey.error());
      refused.likelySeparator = survey.likelySeparator();
      return refused;
    }
    rows = survey.rows();
  }

  std::uint64_t rowCount = static_cast<std::uint64_t>(rows);
  for (std::size_t j = 0; j < columns.size(); ++j) {
    ColumnPlan& column = columns[j];
    std::uint64_t rowBytes = sizeof(double);
    if (!column.numeric) {
      if (column.widest > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        ReleaseBlocks(columns);
        return Refuse(where + ColumnText(j, column.name) + ": a value is longer than " +
                      std::to_string(std::numeric_limits<int>::max()) + " bytes");
      }
      column.textWidth = column.widest < 1 ? 1 : static_cast<int>(column.widest);
      rowBytes = static_cast<std::uint64_t>(column.textWidth);
    }
    if (rowCount > kLargestBlock / rowBytes) {
      ReleaseBlocks(columns);
      return Refuse(where + ColumnText(j, column.name) + ": " + std::to_string(rows) + " rows of " +
                    std::to_string(rowBytes) + " bytes are more than one block holds (" +
                    std::to_string(kLargestBlock) + " bytes)");
    }
    column.block = platform::BlockAlloc(static_cast<std::uint32_t>(rowCount * rowBytes));
    if (column.block == 0) {
      ReleaseBlocks(columns);
      return Refuse(where + "not enough memory for " + ColumnText(j, column.name) + " (" +
                    std::to_string(rows) + " rows)");
    }
    column.data = static_cast<unsigned char*>(platform::BlockLock(column.block));
  }

  {
    PassReader fill(Pass::kFill, format, columns, rows);
    bool read =
        source([&](const char* bytes, std::size_t length) { return fill.Feed(bytes, length); },
               &readError);
    if (!read) {
      ReleaseBlocks(columns);
      return Refuse(readError);
    }
    if (!fill.Finish()) {
      ReleaseBlocks(columns);
      return Refuse(where + fill.error());
    }
  }

  for (ColumnPlan& column : columns) {
    platform::BlockUnlock(column.block);
    column.data = nullptr;
  }
  for (std::size_t j = 0; j < columns.size(); ++j) {
    ColumnPlan& column = columns[j];
    if (!sheet.AdoptColumn(column.name, column.numeric ? 'N' : 'C', column.block, column.textWidth,
                           static_cast<int>(rows))) {
      // Only blocks the worksheet did not take are still in the plan.
      sheet.Clear();
      ReleaseBlocks(columns);
      return Refuse(where + ColumnText(j, column.name) + ": the worksheet refused the column");
    }
    column.block = 0;
  }
  CsvImportResult result;
  result.ok = true;
  for (const ColumnPlan& column : columns) result.notNumbers.push_back(column.notNumber);
  return result;
}

}  // namespace

std::string CheckCsvFormat(const CsvFormat& format) {
  const unsigned char c = static_cast<unsigned char>(format.separator);
  if (c != '\t' && (!std::ispunct(c) || std::strchr("\"._+-", c) != nullptr)) {
    return "the separator must be a tab or a punctuation mark other than '\"', '.', '+', '-' "
           "and '_'";
  }
  if (format.decimalComma && c == ',') return "a decimal comma needs a separator other than ','";
  return std::string();
}

CsvImportResult ImportCsvText(std::string_view text, Worksheet& sheet, const CsvFormat& format) {
  return Import(TextSource(text), std::string(), format, sheet);
}

CsvImportResult ImportCsvFile(const std::string& path, Worksheet& sheet, const CsvFormat& format) {
  sheet.Clear();
  std::error_code code;
  std::filesystem::file_status status = std::filesystem::status(path, code);
  if (code) return Refuse("cannot open " + Quoted(path) + ": " + code.message());
  if (std::filesystem::is_directory(status)) {
    return Refuse("cannot read " + Quoted(path) + ": it is a directory");
  }
  if (std::filesystem::is_regular_file(status)) {
    return Import(
        [&path](const Sink& sink, std::string* error) { return ReadFile(path, sink, error); },
        path + ": ", format, sheet);
  }
  // A pipe or a device can be read once only: keep its bytes and read them from memory.
  std::string bytes;
  std::string error;
  bool read = ReadFile(
      path,
      [&bytes](const char* piece, std::size_t length) {
        bytes.append(piece, length);
        return true;
      },
      &error);
  if (!read) return Refuse(error);
  return Import(TextSource(bytes), path + ": ", format, sheet);
}

}  // namespace host
