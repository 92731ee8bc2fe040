#include "host/csv_export.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/missing_value.h"
#include "host/csv_rows.h"
#include "host/csv_scan.h"
#include "host/csv_source.h"

namespace host {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// Bytes gathered before they are handed on.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// How the fields of the saved text are written.
struct OutputFormat {
  char separator = ',';
  bool decimalComma = false;
  std::string lineEnd = "\n";
  // In a one-column file an empty line would be no row at all: its missing values are quoted.
  bool quoteEmpty = false;
};

void AppendField(std::string& out, const std::string& text, const OutputFormat& format) {
  const char special[] = {format.separator, '"', '\r', '\n', '\0'};
  const bool quote = (text.empty() && format.quoteEmpty) ||
                     text.find_first_of(special) != std::string::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A cell as the worksheet holds it now.
void AppendCell(std::string& out, const Worksheet& sheet, int column, int row,
                const OutputFormat& format) {
  // TextAt gives a numeric cell's shortest exact form and the empty text when it is missing.
  std::string text = sheet.TextAt(column, row);
  if (format.decimalComma && sheet.column(column).kind == 'N') {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  AppendField(out, text, format);
}

// The row of a worksheet's cells from `first` on, each after a separator when first > 0.
void AppendCells(std::string& out, const Worksheet& sheet, int first, int row,
                 const OutputFormat& format) {
  for (int c = first; c < sheet.columnCount(); ++c) {
    if (c > 0) out += format.separator;
    AppendCell(out, sheet, c, row, format);
  }
}

// Hands `out` on once it holds a chunk (or always, when flush); false when append refused.
bool Pass(std::string& out, const CsvAppend& append, bool flush) {
  if (!flush && out.size() < kChunkBytes) return true;
  const bool taken = out.empty() || append(out);
  out.clear();
  return taken;
}

// A column is saved under the name its file gave it: one renamed for the run keeps it.
const std::string& SavedName(const WorksheetColumn& column) {
  return column.fileName.empty() ? column.name : column.fileName;
}

bool WriteFresh(const Worksheet& sheet, const OutputFormat& format, const CsvAppend& append) {
  std::string out;
  for (int c = 0; c < sheet.columnCount(); ++c) {
    if (c > 0) out += format.separator;
    OutputFormat names = format;
    names.quoteEmpty = false;
    AppendField(out, SavedName(sheet.column(c)), names);
  }
  out += format.lineEnd;
  for (int row = 0; row < sheet.rowCount(); ++row) {
    AppendCells(out, sheet, 0, row, format);
    out += format.lineEnd;
    if (!Pass(out, append, false)) return false;
  }
  return Pass(out, append, true);
}

// A field's bytes as the text writes it: a quoted field's content comes after its opening
// quote, which no unquoted field can follow (a quote mark may not end one, nor be the
// separator).
void AppendRaw(std::string& out, const char* textBegin, const char* field, std::size_t length) {
  if (field > textBegin && field[-1] == '"') {
    out.append(field - 1, length + 2);
  } else {
    out.append(field, length);
  }
}

// The header line's fields as written, and where the header begins and ends.
struct Header {
  std::vector<std::pair<const char*, std::size_t>> fields;  // contents
  std::vector<bool> doubled;
  bool found = false;
};

struct HeaderScan {
  Header* header;
  bool Field(std::size_t, const char* text, std::size_t length, bool doubled, std::int64_t) {
    header->fields.emplace_back(text, length);
    header->doubled.push_back(doubled);
    return true;
  }
  bool RowEnd(std::size_t fields, std::int64_t, const char*) {
    const bool blank =
        fields == 0 || (fields == 1 && header->fields.back().second == 0);  // a blank line
    if (blank) {
      header->fields.clear();
      header->doubled.clear();
      return true;
    }
    header->found = true;
    return false;
  }
};

// The rows of the source, each written as it was read for the columns the run left alone, in
// the order of the text: the pieces are read on several threads, each into its own buffer, and
// handed on in order as the pieces before them are done.
class SavedRows : public csv::RowSinks {
 public:
  // header: the header line, handed on before the first row (once the text is known to read
  // as it did).
  SavedRows(const Worksheet& sheet, const CsvSource& source, const OutputFormat& format,
            const CsvAppend& append, std::string header)
      : sheet_(sheet),
        source_(source),
        format_(format),
        append_(append),
        header_(std::move(header)) {
    for (std::size_t c = 0; c < source.names.size(); ++c) {
      changed_.push_back(sheet.column(static_cast<int>(c)).changed);
    }
  }

  void Begin(std::size_t pieceCount) override {
    begun_ = true;
    if (!append_(header_)) failed_.store(true);
    header_ = std::string();
    pieces_ = std::vector<Piece>(pieceCount);
    for (std::size_t k = 0; k < pieceCount; ++k) pieces_[k].owner = this;
  }
  csv::RowSink& Sink(std::size_t piece) override {
    pieces_[piece].index = piece;
    return pieces_[piece];
  }

  bool failed() const { return failed_.load(); }
  bool begun() const { return begun_; }
  std::int64_t rowsGiven() const { return rowsGiven_; }

 private:
  struct Piece : csv::RowSink {
    SavedRows* owner = nullptr;
    std::size_t index = 0;
    std::string out;
    std::int64_t rows = 0;
    bool done = false;
    void Row(std::int64_t row, const csv::FieldText* fields) override {
      owner->AppendRow(out, row, fields);
      ++rows;
    }
    void End() override { owner->Done(*this); }
  };

  void AppendRow(std::string& out, std::int64_t row, const csv::FieldText* fields) {
    const int columns = static_cast<int>(changed_.size());
    const int at = static_cast<int>(row);
    for (int c = 0; c < columns; ++c) {
      if (c > 0) out += format_.separator;
      if (changed_[static_cast<std::size_t>(c)]) {
        AppendCell(out, sheet_, c, at, format_);
      } else {
        AppendRaw(out, source_.text, fields[c].text, fields[c].length);
      }
    }
    AppendCells(out, sheet_, columns, at, format_);
    out += format_.lineEnd;
  }

  // A piece is read: it and every later one already done are handed on, in order.
  void Done(Piece& piece) {
    std::lock_guard<std::mutex> lock(mutex_);
    piece.done = true;
    while (next_ < pieces_.size() && pieces_[next_].done) {
      Piece& ready = pieces_[next_];
      if (!failed_.load() && !ready.out.empty() && !append_(ready.out)) failed_.store(true);
      rowsGiven_ += ready.rows;
      ready.out = std::string();
      ++next_;
    }
  }

  const Worksheet& sheet_;
  const CsvSource& source_;
  const OutputFormat& format_;
  const CsvAppend& append_;
  std::string header_;
  bool begun_ = false;
  std::vector<bool> changed_;
  std::vector<Piece> pieces_;
  std::mutex mutex_;
  std::size_t next_ = 0;
  std::atomic<bool> failed_{false};
  std::int64_t rowsGiven_ = 0;
};

// Whether the worksheet's first columns are still those read from the source, row for row (a
// one-column text, whose blank lines are missing values that the reader hands no row for, is
// written afresh).
bool SourceFits(const Worksheet& sheet, const CsvSource& source) {
  if (source.names.size() < 2 || sheet.columnCount() < static_cast<int>(source.names.size())) {
    return false;
  }
  return sheet.rowCount() == source.rows;
}

// The format of the saved text: the source's separator, decimal mark and line end.
OutputFormat SourceFormat(const CsvSource& source) {
  OutputFormat format;
  format.separator = source.format.separator;
  format.decimalComma = source.format.decimalComma;
  for (std::size_t i = 0; i < source.size; ++i) {
    if (source.text[i] == '\n') break;
    if (source.text[i] == '\r') {
      format.lineEnd = i + 1 < source.size && source.text[i + 1] == '\n' ? "\r\n" : "\r";
      break;
    }
  }
  return format;
}

// Writes the worksheet over its source. False with begun false when the source does not read
// as it did (then nothing was handed on); false with begun true when append refused a piece or
// the text changed under the reading.
bool WriteOverSource(const Worksheet& sheet, const CsvSource& source, const OutputFormat& format,
                     const CsvAppend& append, bool& begun) {
  begun = false;
  const char* begin = source.text;
  const char* end = source.text + source.size;
  std::string out;
  if (source.size >= 3 && std::string(begin, 3) == kByteOrderMark) {
    out += kByteOrderMark;
    begin += 3;
  }
  Header header;
  HeaderScan scan{&header};
  csv::ScanCsv(begin, end, format.separator, csv::ScanTable(format.separator), scan);
  if (!header.found || header.fields.size() != source.names.size()) return false;

  const int columns = static_cast<int>(source.names.size());
  for (int c = 0; c < sheet.columnCount(); ++c) {
    if (c > 0) out += format.separator;
    const std::string& name = SavedName(sheet.column(c));
    if (c < columns) {
      const auto& [text, length] = header.fields[static_cast<std::size_t>(c)];
      // A name the run kept is written as the header wrote it.
      if (!header.doubled[static_cast<std::size_t>(c)] && name == std::string(text, length)) {
        AppendRaw(out, source.text, text, length);
        continue;
      }
    }
    OutputFormat names = format;
    names.quoteEmpty = false;
    AppendField(out, name, names);
  }
  out += format.lineEnd;

  SavedRows rows(sheet, source, format, append, std::move(out));
  csv::ReadOptions options;
  options.everyColumn = true;
  const csv::RowsResult read =
      csv::ReadCsvRows(source.text, source.size, source.mapped, std::string(), source.format,
                       std::vector<std::string>(), rows, options);
  begun = rows.begun();
  return read.ok && !rows.failed() && read.rows == source.rows && rows.rowsGiven() == source.rows;
}

}  // namespace

bool WriteWorksheetCsv(const Worksheet& sheet, const CsvAppend& append, std::string* why) {
  const CsvSource* source = dynamic_cast<const CsvSource*>(sheet.source());
  OutputFormat format;
  if (source != nullptr) format = SourceFormat(*source);
  format.quoteEmpty = sheet.columnCount() == 1;
  bool refused = false;
  const CsvAppend counted = [&](std::string_view piece) {
    refused = refused || !append(piece);
    return !refused;
  };
  if (source != nullptr && SourceFits(sheet, *source)) {
    bool begun = false;
    if (WriteOverSource(sheet, *source, format, counted, begun)) return true;
    if (begun) {
      if (!refused && why != nullptr) {
        *why = "the file the worksheet was read from changed while it was saved";
      }
      return false;
    }
  }
  return WriteFresh(sheet, format, counted);
}

std::string WorksheetCsvText(const Worksheet& sheet) {
  std::string text;
  WriteWorksheetCsv(sheet, [&text](std::string_view piece) {
    text.append(piece.data(), piece.size());
    return true;
  });
  return text;
}

}  // namespace host
