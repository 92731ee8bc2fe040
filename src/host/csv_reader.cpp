#include "host/csv_reader.h"

#include "common/names.h"
#include "host/csv_rows.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/missing_value.h"
#include "host/csv_header.h"
#include "host/csv_mapping.h"
#include "host/csv_messages.h"
#include "host/csv_scan.h"
#include "host/csv_values.h"
#include "platform/processors.h"

namespace host::csv {
namespace {

using platform::BlockHandle;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkBytes = 3;
constexpr std::uint64_t kLargestBlock = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kMostRows = std::numeric_limits<int>::max();
// Smallest piece worth a thread of its own.
constexpr std::size_t kSmallestPiece = std::size_t{1} << 20;
// The pieces of the rows pass: a size of their own, so that the rows of a piece do not depend
// on the number of threads.
constexpr std::size_t kRowsPieceBytes = std::size_t{4} << 20;
// A mapping's pages are given back in steps of this many bytes read.
constexpr std::ptrdiff_t kReleaseStep = std::ptrdiff_t{4} << 20;

enum class Pass { kCount, kNumbers, kTexts, kRows };

// A column's block, as the second and third passes fill it.
struct ColumnFill {
  double* numbers = nullptr;       // the second pass: doubles, while the column may be numeric
  unsigned char* texts = nullptr;  // the third pass: a text column's values
  std::size_t width = 0;           // bytes per row of texts
};

// What the second pass learns of a column in one piece.
struct PieceColumn {
  bool notNumber = false;  // a present value in the piece is no number
  std::size_t widest = 0;  // bytes of the longest present value
  std::int64_t noteLine = 0;
  std::string note;  // where the first value that is no number is, after its line
};

// A piece of the rows, cut at a line end, and what each pass learns of it.
struct Piece {
  const char* begin = nullptr;
  const char* end = nullptr;
  // First pass.
  std::int64_t rows = 0;     // rows that end in the piece
  std::int64_t pending = 0;  // blank lines at its end, rows of a one-column file if rows follow
  std::int64_t lines = 0;    // line ends in the piece
  std::uint64_t quotes = 0;  // quote marks in the piece
  bool plain = false;        // of the common form that CountPlainRows reads
  bool failed = false;
  bool overRows = false;   // more rows than a worksheet holds
  bool openQuote = false;  // the piece ends inside a quoted field
  std::int64_t errorLine = 0;
  std::string error;  // after "line N"
  // Where the piece stands in the whole, for the later passes.
  std::int64_t firstRow = 0;
  std::int64_t carried = 0;  // blank lines of earlier pieces that its first row makes rows
  std::int64_t firstLine = 1;
  std::size_t index = 0;  // its place among the pieces
  // Second pass.
  std::vector<PieceColumn> columns;
  bool changed = false;  // the later passes found what the first did not
};

// What every piece reads with.
struct Context {
  const CsvFormat* format = nullptr;
  const ScanTable* table = nullptr;
  const std::vector<std::string>* names = nullptr;
  std::vector<ColumnFill> fill;
  std::int64_t totalRows = 0;
  bool mapped = false;
  bool plainPieces = true;
  // The rows pass: per column, its place among the chosen columns or -1; and the sinks.
  std::vector<int> chosenPlace;
  std::size_t chosenCount = 0;
  RowSinks* sinks = nullptr;
};

std::size_t UnescapedLength(const char* text, std::size_t length) {
  std::size_t quotes = 0;
  for (std::size_t i = 0; i < length; ++i) quotes += text[i] == '"';
  return length - quotes / 2;
}

// Copies a field's content with each doubled quote mark made one.
void CopyUnescaped(const char* text, std::size_t length, bool doubled, char* out) {
  if (!doubled) {
    std::memcpy(out, text, length);
    return;
  }
  for (std::size_t i = 0; i < length; ++i) {
    *out++ = text[i];
    if (text[i] == '"') ++i;
  }
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

// The high bit of each byte of word that is zero, and of no other byte.
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

inline std::uint64_t BytesOf(std::uint64_t word, unsigned char c) {
  return ZeroBytes(word ^ (kEveryByte * c));
}

// The number of bytes marked in a mask of ZeroBytes.
inline std::uint64_t MarkedBytes(std::uint64_t marks) {
  return ((marks >> 7) * kEveryByte) >> 56;
}

// The first pass over a piece of the common form, without the scanner: no quote mark, CR or zero
// byte, and on every line (the last may lack its line feed) one separator fewer than there are
// columns, at least two, so that every line is a row (none is blank) with a field for each
// column. The bytes are looked at eight at a time. False when the piece has another form; the
// scanner then reads it, and finds what it holds.
bool CountPlainRows(const Context& context, Piece& piece) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const std::size_t columns = context.names->size();
  if (columns < 2) return false;
  const std::uint64_t wanted = columns - 1;
  const unsigned char separator = static_cast<unsigned char>(context.format->separator);
  std::uint64_t separators = 0;  // on the current line so far
  std::int64_t lineEnds = 0;
  const char* p = piece.begin;
  const char* released = p;
  for (; piece.end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if ((BytesOf(word, '"') | BytesOf(word, '\r') | ZeroBytes(word)) != 0) return false;
    std::uint64_t parted = BytesOf(word, separator);
    for (std::uint64_t feeds = BytesOf(word, '\n'); feeds != 0; feeds &= feeds - 1) {
      const std::uint64_t before = (feeds & (~feeds + 1)) - 1;
      if (separators + MarkedBytes(parted & before) != wanted) return false;
      separators = 0;
      parted &= ~before;
      ++lineEnds;
    }
    separators += MarkedBytes(parted);
    if (context.mapped && p - released >= kReleaseStep) {
      ReleasePages(released, p);
      released = p;
    }
  }
  for (; p < piece.end; ++p) {
    const char c = *p;
    if (c == '"' || c == '\r' || c == '\0') return false;
    if (c == static_cast<char>(separator)) {
      ++separators;
    } else if (c == '\n') {
      if (separators != wanted) return false;
      separators = 0;
      ++lineEnds;
    }
  }
  const bool unterminated = piece.end > piece.begin && piece.end[-1] != '\n';
  if (unterminated && separators != wanted) return false;
  if (context.mapped) ReleasePages(released, piece.end);
  piece.rows = lineEnds + (unterminated ? 1 : 0);
  piece.pending = 0;
  piece.lines = lineEnds;
  piece.plain = true;
  return true;
#else
  (void)context;
  (void)piece;
  return false;
#endif
}

// The handler of ScanCsv for one pass over one piece: the rules of rows (blank lines, a blank
// first field, a one-column file's blank lines) are the same in each pass; what is done with a
// value is the pass's own.
template <Pass kPass>
class PieceReader {
 public:
  PieceReader(const Context& context, Piece& piece)
      : context_(context),
        piece_(piece),
        columnCount_(context.names->size()),
        row_(piece.firstRow),
        pending_(kPass == Pass::kCount ? 0 : piece.carried),
        released_(piece.begin) {
    if (kPass == Pass::kCount) {
      checkZeros_ = std::memchr(piece.begin, '\0',
                                static_cast<std::size_t>(piece.end - piece.begin)) != nullptr;
    }
    decimalComma_ = context.format->decimalComma;
    point_ = decimalComma_ ? ',' : '.';
    if (kPass == Pass::kRows) {
      sink_ = &context.sinks->Sink(piece.index);
      fields_.assign(context.chosenCount, FieldText());
    }
  }

  bool Field(std::size_t index, const char* text, std::size_t length, bool doubled,
             std::int64_t line) {
    // A first field that is blank may be the whole of a blank line: wait for the next one. A
    // quoted empty field is a value, so that a one-column file keeps its missing values at the end.
    if (index == 0) {
      firstBlank_ = !FieldWasQuoted(piece_.begin, text) && IsBlankField(text, length);
      if (firstBlank_) {
        firstLine_ = line;
        return true;
      }
      if (pending_ > 0 && !FlushBlankRows(line)) return false;
    } else if (index == 1 && firstBlank_) {
      if (!Value(0, text, 0, false, firstLine_)) return false;
    }
    return index < columnCount_ ? Value(index, text, length, doubled, line) : true;
  }

  bool RowEnd(std::size_t fields, std::int64_t line, const char* next) {
    const bool blank = fields == 0 || (fields == 1 && firstBlank_);
    firstBlank_ = false;
    if (kPass == Pass::kRows && !blank && fields == columnCount_) GiveRow();
    if (context_.mapped && next - released_ >= kReleaseStep) {
      ReleasePages(released_, next);
      released_ = next;
    }
    if (blank) {
      // In a one-column file a blank line is a missing value, unless only blank lines follow.
      if (columnCount_ == 1) ++pending_;
      return true;
    }
    if (fields != columnCount_) {
      if (kPass != Pass::kCount) return Changed();
      const std::string counts =
          ": expected " + std::to_string(columnCount_) + " fields, found " + std::to_string(fields);
      if (fields < columnCount_) {
        return Fail(line, counts + " (no value for " + ColumnText(fields, Name(fields)) + ")");
      }
      return Fail(line, counts + " (" + ColumnText(columnCount_, std::string()) +
                            " has no name in the header line)");
    }
    return AddRow(line);
  }

  // The second pass over a piece that CountPlainRows read: each line has a field for each
  // column, parted by the separator, so that no scanner is needed to find them.
  void ReadPlain() {
    const char separator = context_.format->separator;
    const char* p = piece_.begin;
    const char* const end = piece_.end;
    for (std::int64_t line = 0; p < end; ++line) {
      for (std::size_t j = 0; j < columnCount_; ++j) {
        const char stop = j + 1 < columnCount_ ? separator : '\n';
        const char* q = p;
        while (q < end && *q != stop) ++q;
        if (!Value(j, p, static_cast<std::size_t>(q - p), false, line)) return;
        p = q < end ? q + 1 : end;
      }
      if (kPass == Pass::kRows) GiveRow();
      ++row_;
      if (context_.mapped && p - released_ >= kReleaseStep) {
        ReleasePages(released_, p);
        released_ = p;
      }
    }
    if (context_.mapped) ReleasePages(released_, end);
    if (row_ - piece_.firstRow != piece_.rows) Changed();
  }

  // The piece is read: its counts, and its pages given back.
  void Finish(const ScanResult& scan) {
    if (context_.mapped) ReleasePages(released_, piece_.end);
    if (kPass == Pass::kCount) {
      piece_.rows = row_;
      piece_.pending = pending_;
      piece_.lines = scan.line;
      if (!piece_.failed && scan.stop != ScanStop::kEnd) ScanFault(scan);
      return;
    }
    if (scan.stop != ScanStop::kEnd) {
      Changed();
      return;
    }
    const std::int64_t expected = piece_.rows > 0 ? piece_.carried + piece_.rows : 0;
    if (row_ - piece_.firstRow != expected) Changed();
  }

 private:
  const std::string& Name(std::size_t index) const { return (*context_.names)[index]; }

  bool Fail(std::int64_t line, std::string text) {
    piece_.failed = true;
    piece_.errorLine = line;
    piece_.error = std::move(text);
    return false;
  }

  bool Changed() {
    piece_.changed = true;
    return false;
  }

  void ScanFault(const ScanResult& scan) {
    const std::size_t index = scan.field;
    const std::string where =
        ", " + ColumnText(index, index < columnCount_ ? Name(index) : std::string()) + ": ";
    piece_.openQuote = scan.stop == ScanStop::kOpenQuote;
    Fail(scan.line, where + QuoteFault(scan.stop));
  }

  // Blank lines held back in a one-column file become missing values once a row follows them.
  bool FlushBlankRows(std::int64_t line) {
    const std::int64_t count = pending_;
    pending_ = 0;
    for (std::int64_t k = 0; k < count; ++k) {
      if (kPass == Pass::kNumbers && !Value(0, "", 0, false, line)) return false;
      if (!AddRow(line)) return false;
    }
    return true;
  }

  bool AddRow(std::int64_t line) {
    if (kPass == Pass::kCount && row_ >= kMostRows) {
      piece_.overRows = true;
      return Fail(line, ": more rows than a worksheet holds (" + std::to_string(kMostRows) + ")");
    }
    ++row_;
    return true;
  }

  bool Value(std::size_t index, const char* text, std::size_t length, bool doubled,
             std::int64_t line) {
    if (kPass == Pass::kCount) {
      if (checkZeros_ && !IsBlankField(text, length) &&
          std::memchr(text, '\0', length) != nullptr) {
        return Fail(line, ", " + ColumnText(index, Name(index)) + ": the value holds a zero byte");
      }
      return true;
    }
    // A row that the first pass did not see: the input changed in between.
    if (row_ >= context_.totalRows) return Changed();
    if (kPass == Pass::kRows) {
      const int place = context_.chosenPlace[index];
      if (place >= 0) {
        fields_[static_cast<std::size_t>(place)] =
            FieldText{text, length, doubled, FieldWasQuoted(piece_.begin, text)};
      }
      return true;
    }
    const std::size_t row = static_cast<std::size_t>(row_);
    if (kPass == Pass::kTexts) {
      const ColumnFill& fill = context_.fill[index];
      if (fill.texts == nullptr || IsBlankField(text, length)) return true;
      // R writes a missing value as an unquoted NA, and the text NA quoted.
      if (!FieldWasQuoted(piece_.begin, text) && IsNotAvailableText(text, length)) return true;
      const std::size_t width = doubled ? UnescapedLength(text, length) : length;
      if (width > fill.width) return Changed();
      CopyUnescaped(text, length, doubled, reinterpret_cast<char*>(fill.texts + row * fill.width));
      return true;
    }
    PieceColumn& column = piece_.columns[index];
    double* numbers = column.notNumber ? nullptr : context_.fill[index].numbers;
    double number = 0.0;
    if (numbers != nullptr && !doubled && ReadShortDecimal(text, length, point_, &number)) {
      numbers[row] = number;
      if (length > column.widest) column.widest = length;
      return true;
    }
    if (IsBlankField(text, length)) {
      if (numbers != nullptr) numbers[row] = kMissingValue;
      return true;
    }
    const char* content = text;
    std::size_t size = length;
    if (doubled) {
      scratch_.resize(UnescapedLength(text, length));
      CopyUnescaped(text, length, true, scratch_.data());
      content = scratch_.data();
      size = scratch_.size();
    }
    if (size > column.widest) column.widest = size;
    if (numbers == nullptr) return true;
    const CellReading reading = ReadValue(content, size, decimalComma_, &number);
    if (reading == CellReading::kNumber) {
      numbers[row] = number;
    } else if (reading == CellReading::kBlank) {
      numbers[row] = kMissingValue;
    } else {
      column.notNumber = true;
      column.noteLine = line;
      column.note = " holds " + Quoted(std::string(content, size)) +
                    (reading == CellReading::kOutOfRange ? ", a number beyond the range of doubles"
                                                         : ", which is not a number");
      if (!decimalComma_ && reading == CellReading::kOther &&
          ReadValue(content, size, true, &number) == CellReading::kNumber) {
        column.note += " unless read with a decimal comma";
      }
    }
    return true;
  }

  const Context& context_;
  Piece& piece_;
  const std::size_t columnCount_;
  std::int64_t row_;
  std::int64_t pending_;
  const char* released_;
  bool checkZeros_ = false;
  bool decimalComma_ = false;
  char point_ = '.';
  bool firstBlank_ = false;
  std::int64_t firstLine_ = 0;
  std::string scratch_;
  RowSink* sink_ = nullptr;
  std::vector<FieldText> fields_;  // the rows pass: the chosen fields of the row being read

  // The rows pass: the row read hands its chosen fields to the piece's sink.
  void GiveRow() {
    if (row_ < context_.totalRows) sink_->Row(row_, fields_.data());
  }
};

template <Pass kPass>
void ReadPiece(const Context& context, Piece& piece) {
  if (kPass == Pass::kCount) {
    if (context.plainPieces && CountPlainRows(context, piece)) return;
    piece.quotes = static_cast<std::uint64_t>(std::count(piece.begin, piece.end, '"'));
  }
  PieceReader<kPass> reader(context, piece);
  if ((kPass == Pass::kNumbers || kPass == Pass::kRows) && piece.plain) {
    reader.ReadPlain();
    return;
  }
  const ScanResult scan =
      ScanCsv(piece.begin, piece.end, context.format->separator, *context.table, reader);
  reader.Finish(scan);
}

// Runs work(k) for every piece k, on up to threads threads (the caller's among them). A piece
// whose work throws (out of memory) is marked failed.
template <class Work>
bool ForEachPiece(std::vector<Piece>& pieces, unsigned threads, const Work& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> thrown{false};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < pieces.size();) {
      try {
        work(pieces[k]);
      } catch (const std::exception&) {
        thrown = true;
      }
    }
  };
  std::vector<std::thread> pool;
  const std::size_t extra = std::min<std::size_t>(threads, pieces.size()) - 1;
  try {
    for (std::size_t t = 0; t < extra; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
    // Fewer threads than asked for: the ones there are do the work.
  }
  worker();
  for (std::thread& thread : pool) thread.join();
  return !thrown;
}

// Where about count pieces of [begin, end) begin, each after a line feed. mapped: the text is a
// file mapping, where finding a line end maps the pages around it, as many as a page of the page
// cache holds (up to 2 MB): they are given back at once, so that the cuts of a large file do not
// hold hundreds of megabytes before the pieces' reading passes them.
std::vector<const char*> CutPieces(const char* begin, const char* end, std::size_t count,
                                   bool mapped) {
  constexpr std::uintptr_t kLargestCachePage = std::uintptr_t{2} << 20;
  std::vector<const char*> starts{begin};
  const std::size_t size = static_cast<std::size_t>(end - begin);
  for (std::size_t k = 1; k < count; ++k) {
    const char* nominal = std::max(begin + size / count * k, starts.back());
    const void* feed = std::memchr(nominal, '\n', static_cast<std::size_t>(end - nominal));
    if (feed == nullptr) break;
    const char* cut = static_cast<const char*>(feed) + 1;
    if (mapped) {
      const std::uintptr_t low =
          reinterpret_cast<std::uintptr_t>(nominal) / kLargestCachePage * kLargestCachePage;
      const std::uintptr_t high = reinterpret_cast<std::uintptr_t>(cut) + kLargestCachePage;
      ReleasePages(std::max(begin, reinterpret_cast<const char*>(low)),
                   std::min(end, reinterpret_cast<const char*>(high)));
    }
    if (cut != starts.back() && cut != end) starts.push_back(cut);
  }
  return starts;
}

std::vector<Piece> PiecesAt(const std::vector<const char*>& starts, const char* end) {
  std::vector<Piece> pieces(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    pieces[k].begin = starts[k];
    pieces[k].end = k + 1 < starts.size() ? starts[k + 1] : end;
  }
  return pieces;
}

struct Columns {
  std::vector<BlockHandle> blocks;
  ~Columns() { Release(); }
  void Release() {
    for (BlockHandle& block : blocks) {
      if (block == 0) continue;
      while (platform::BlockLockCount(block) > 0) platform::BlockUnlock(block);
      platform::BlockFree(block);
      block = 0;
    }
  }
};

CsvImportResult Refuse(std::string message, char likelySeparator = 0) {
  CsvImportResult result;
  result.message = std::move(message);
  result.likelySeparator = likelySeparator;
  return result;
}

const char kChanged[] = "the file changed while it was being read; read it again";
const char kNoMemory[] = "not enough memory to read the file";

// The header read and the rows checked and counted: what the later passes start from.
struct FirstPass {
  CsvHeader header;
  std::unique_ptr<ScanTable> table;
  Context context;
  std::vector<Piece> pieces;
  std::int64_t rows = 0;
  unsigned threads = 1;
};

// The first pass over the text. A piece is read as if it began a row. One that begins after an
// odd number of quote marks begins inside a quoted field instead (or after a stray quote mark,
// which the reading of an earlier piece refuses): it is joined to the piece before it, and the
// pieces are read again. More rows than a worksheet holds are counted again whole, for the line
// of the first row too many. Returns the refusal, empty when the rows can be read.
std::string CountRows(const char* text, std::size_t size, bool mapped, const std::string& where,
                      const CsvFormat& format, const ReadOptions& options, FirstPass& first,
                      char* likelySeparator) {
  const std::string formatError = CheckCsvFormat(format);
  if (!formatError.empty()) return formatError;
  const char* begin = text;
  const char* end = text + size;
  if (size >= kByteOrderMarkBytes && std::memcmp(text, kByteOrderMark, kByteOrderMarkBytes) == 0) {
    begin += kByteOrderMarkBytes;
  }
  first.header = ReadHeader(begin, end, format);
  const CsvHeader& header = first.header;
  if (!header.error.empty()) {
    *likelySeparator = header.likelySeparator;
    return where + header.error;
  }
  first.table = std::make_unique<ScanTable>(format.separator);
  Context& context = first.context;
  context.format = &format;
  context.table = first.table.get();
  context.names = &header.names;
  context.mapped = mapped;
  context.plainPieces = options.plainPieces;

  unsigned threads = options.threads != 0 ? options.threads : platform::UsableProcessorCount();
  if (threads == 0) threads = 1;
  first.threads = threads;
  const std::size_t rowBytes = static_cast<std::size_t>(end - header.rows);
  std::size_t pieceBytes = options.pieceBytes;
  if (pieceBytes == 0) pieceBytes = std::max(kSmallestPiece, rowBytes / threads + 1);
  std::size_t pieceCount = std::max<std::size_t>(1, (rowBytes + pieceBytes - 1) / pieceBytes);

  std::vector<const char*> starts = CutPieces(header.rows, end, pieceCount, mapped);
  std::vector<Piece>& pieces = first.pieces;
  for (;;) {
    pieces = PiecesAt(starts, end);
    if (!ForEachPiece(pieces, threads, [&](Piece& p) { ReadPiece<Pass::kCount>(context, p); })) {
      return where + kNoMemory;
    }
    std::vector<const char*> joined;
    std::uint64_t quotes = 0;
    bool inside = false;  // some piece begins inside a quoted field
    bool refused = false;
    std::int64_t rows = 0;
    std::int64_t carried = 0;
    bool overRows = false;
    for (const Piece& piece : pieces) {
      if (quotes % 2 == 0) {
        joined.push_back(piece.begin);
      } else {
        inside = true;
      }
      if (!inside && !refused) {
        // A quoted field left open at the end of a piece goes on in the next one, which then
        // begins after an odd number of quote marks.
        refused = piece.failed && !(piece.openQuote && &piece != &pieces.back());
        overRows = overRows || piece.overRows;
        rows += piece.rows > 0 ? carried + piece.rows : 0;
        carried = piece.rows > 0 ? piece.pending : carried + piece.pending;
      }
      quotes += piece.quotes;
    }
    if (inside && !refused) {
      starts = joined;
      continue;
    }
    if ((overRows || rows > kMostRows) && pieces.size() > 1) {
      starts = {header.rows};
      continue;
    }
    break;
  }
  std::int64_t rows = 0;
  std::int64_t carried = 0;
  std::int64_t line = header.rowsLine;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    Piece& piece = pieces[k];
    piece.index = k;
    piece.firstLine = line;
    if (piece.failed) return where + LineText(line + piece.errorLine) + piece.error;
    piece.firstRow = rows;
    piece.carried = carried;
    if (piece.rows > 0) {
      rows += carried + piece.rows;
      carried = piece.pending;
    } else {
      carried += piece.pending;
    }
    line += piece.lines;
  }
  first.rows = rows;
  context.totalRows = rows;
  return std::string();
}

}  // namespace

CsvImportResult ReadCsv(const char* text, std::size_t size, bool mapped, const std::string& where,
                        const CsvFormat& format, Worksheet& sheet, const ReadOptions& options) {
  sheet.Clear();
  FirstPass first;
  char likelySeparator = 0;
  const std::string refusal =
      CountRows(text, size, mapped, where, format, options, first, &likelySeparator);
  if (!refusal.empty()) return Refuse(refusal, likelySeparator);
  const std::vector<std::string>& names = first.header.names;
  const std::size_t columnCount = names.size();
  Context& context = first.context;
  std::vector<Piece>& pieces = first.pieces;
  const unsigned threads = first.threads;
  const std::int64_t rows = first.rows;

  // Every column is filled as numbers first; a column found to be text gets its block after.
  const std::uint64_t rowCount = static_cast<std::uint64_t>(rows);
  Columns columns;
  columns.blocks.assign(columnCount, 0);
  context.fill.assign(columnCount, ColumnFill());
  for (std::size_t j = 0; j < columnCount; ++j) {
    if (rowCount > kLargestBlock / sizeof(double)) {
      return Refuse(where + ColumnText(j, names[j]) + ": " + std::to_string(rows) + " rows of " +
                    std::to_string(sizeof(double)) + " bytes are more than one block holds (" +
                    std::to_string(kLargestBlock) + " bytes)");
    }
    columns.blocks[j] = platform::BlockAlloc(static_cast<std::uint32_t>(rowCount * sizeof(double)));
    if (columns.blocks[j] == 0) {
      return Refuse(where + "not enough memory for " + ColumnText(j, names[j]) + " (" +
                    std::to_string(rows) + " rows)");
    }
    context.fill[j].numbers = static_cast<double*>(platform::BlockLock(columns.blocks[j]));
    AdviseLargePages(context.fill[j].numbers, rowCount * sizeof(double));
  }

  // Second pass: the numbers.
  for (Piece& piece : pieces) piece.columns.assign(columnCount, PieceColumn());
  if (!ForEachPiece(pieces, threads, [&](Piece& p) { ReadPiece<Pass::kNumbers>(context, p); })) {
    return Refuse(where + kNoMemory);
  }
  for (const Piece& piece : pieces) {
    if (piece.changed) return Refuse(where + kChanged);
  }
  CsvImportResult result;
  result.notNumbers.assign(columnCount, std::string());
  std::vector<bool> numeric(columnCount, true);
  std::vector<std::size_t> widest(columnCount, 0);
  for (const Piece& piece : pieces) {
    for (std::size_t j = 0; j < columnCount; ++j) {
      const PieceColumn& column = piece.columns[j];
      widest[j] = std::max(widest[j], column.widest);
      if (column.notNumber && numeric[j]) {
        numeric[j] = false;
        result.notNumbers[j] = LineText(piece.firstLine + column.noteLine) + column.note;
      }
    }
  }
  for (Piece& piece : pieces) piece.columns = std::vector<PieceColumn>();

  // Third pass, when there are text columns: their values, in blocks as wide as the widest.
  bool anyText = false;
  for (std::size_t j = 0; j < columnCount; ++j) {
    ColumnFill& fill = context.fill[j];
    fill.numbers = nullptr;
    if (numeric[j]) continue;
    anyText = true;
    platform::BlockUnlock(columns.blocks[j]);
    platform::BlockFree(columns.blocks[j]);
    columns.blocks[j] = 0;
    if (widest[j] > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      return Refuse(where + ColumnText(j, names[j]) + ": a value is longer than " +
                    std::to_string(std::numeric_limits<int>::max()) + " bytes");
    }
    fill.width = std::max<std::size_t>(widest[j], 1);
    if (rowCount > kLargestBlock / fill.width) {
      return Refuse(where + ColumnText(j, names[j]) + ": " + std::to_string(rows) + " rows of " +
                    std::to_string(fill.width) + " bytes are more than one block holds (" +
                    std::to_string(kLargestBlock) + " bytes)");
    }
    columns.blocks[j] = platform::BlockAlloc(static_cast<std::uint32_t>(rowCount * fill.width));
    if (columns.blocks[j] == 0) {
      return Refuse(where + "not enough memory for " + ColumnText(j, names[j]) + " (" +
                    std::to_string(rows) + " rows)");
    }
    fill.texts = static_cast<unsigned char*>(platform::BlockLock(columns.blocks[j]));
    AdviseLargePages(fill.texts, rowCount * fill.width);
  }
  if (anyText) {
    if (!ForEachPiece(pieces, threads, [&](Piece& p) { ReadPiece<Pass::kTexts>(context, p); })) {
      return Refuse(where + kNoMemory);
    }
    for (const Piece& piece : pieces) {
      if (piece.changed) return Refuse(where + kChanged);
    }
  }

  for (BlockHandle block : columns.blocks) platform::BlockUnlock(block);
  for (std::size_t j = 0; j < columnCount; ++j) {
    const int width = numeric[j] ? 0 : static_cast<int>(context.fill[j].width);
    if (!sheet.AdoptColumn(names[j], numeric[j] ? 'N' : 'C', columns.blocks[j], width,
                           static_cast<int>(rows))) {
      // Only blocks the worksheet did not take are still in the list.
      sheet.Clear();
      return Refuse(where + ColumnText(j, names[j]) + ": the worksheet refused the column");
    }
    columns.blocks[j] = 0;
  }
  result.ok = true;
  return result;
}

RowsResult ReadCsvRows(const char* text, std::size_t size, bool mapped, const std::string& where,
                       const CsvFormat& format, const std::vector<std::string>& chosen,
                       RowSinks& sinks, const ReadOptions& options) {
  RowsResult result;
  ReadOptions rowOptions = options;
  if (rowOptions.pieceBytes == 0) rowOptions.pieceBytes = kRowsPieceBytes;
  FirstPass first;
  char likelySeparator = 0;
  result.message =
      CountRows(text, size, mapped, where, format, rowOptions, first, &likelySeparator);
  if (!result.message.empty()) return result;
  const std::vector<std::string>& names = first.header.names;
  Context& context = first.context;
  context.chosenPlace.assign(names.size(), -1);
  context.chosenCount = chosen.size();
  context.sinks = &sinks;
  // Every column, in order, whatever its name (a save of the text as it was read).
  for (std::size_t j = 0; options.everyColumn && j < names.size(); ++j) {
    context.chosenPlace[j] = static_cast<int>(j);
    result.names.push_back(names[j]);
  }
  if (options.everyColumn) context.chosenCount = names.size();
  for (std::size_t k = 0; !options.everyColumn && k < chosen.size(); ++k) {
    // A column is chosen as a worksheet's is reached: by a name that follows the rules and that
    // no other column bears.
    std::size_t j = names.size();
    std::size_t bearers = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (SameName(names[i], chosen[k]) && bearers++ == 0) j = i;
    }
    const char* fault = bearers == 0                                 ? "no column "
                        : bearers > 1 || !IsWellFormedName(names[j]) ? "no column reached by "
                        : context.chosenPlace[j] >= 0                ? "a column chosen twice: "
                                                                     : nullptr;
    if (fault != nullptr) {
      result.message = fault + chosen[k];
      return result;
    }
    context.chosenPlace[j] = static_cast<int>(k);
    result.names.push_back(names[j]);
  }
  sinks.Begin(first.pieces.size());
  if (!ForEachPiece(first.pieces, first.threads, [&](Piece& p) {
        ReadPiece<Pass::kRows>(context, p);
        sinks.Sink(p.index).End();
      })) {
    result.message = where + kNoMemory;
    return result;
  }
  for (const Piece& piece : first.pieces) {
    if (piece.changed) {
      result.message = where + kChanged;
      return result;
    }
  }
  result.ok = true;
  result.rows = first.rows;
  return result;
}

RowsResult ReadCsvFileRows(const std::string& path, const CsvFormat& format,
                           const std::vector<std::string>& chosen, RowSinks& sinks,
                           unsigned threads) {
  MappedFile file;
  std::string reason;
  if (!file.Open(path, &reason)) {
    RowsResult result;
    result.message = "cannot open " + Quoted(path) + ": " + reason;
    return result;
  }
  ReadOptions options;
  options.threads = threads;
  return ReadCsvRows(file.data(), file.size(), true, path + ": ", format, chosen, sinks, options);
}

}  // namespace host::csv
