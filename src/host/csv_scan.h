// The fields and rows of CSV text (RFC 4180), as a strict reader splits them.
//
// A field is unquoted (it ends at the separator or a line end; a quote mark in it is an error)
// or quoted (it runs to the quote mark that is not doubled; the separator, line breaks and
// doubled quote marks inside belong to it, and only the separator or a line end may follow it).
// Spaces belong to the field they stand in. CR LF, a lone LF and a lone CR each end a line; a
// line end that begins a row ends a row of no fields (a blank line). The end of the text ends a
// row that has begun, with an empty last field after a final separator.
//
// Lines are counted from 0 at the start of the scanned text, each line end counting once
// (inside quoted fields too).
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::csv {

enum class ScanStop {
  kEnd,             // the whole text was scanned
  kHandler,         // the handler asked to stop
  kQuoteInField,    // a quote mark inside an unquoted field
  kTextAfterQuote,  // something other than the separator or a line end after a closing quote
  kOpenQuote,       // the text ends inside a quoted field
};

struct ScanResult {
  ScanStop stop = ScanStop::kEnd;
  // For an error, the byte at fault (for an open quote, the quote that opens the field); for a
  // stop by the handler, where the scan would have gone on.
  const char* at = nullptr;
  std::size_t field = 0;  // fields of the row completed when it stopped
  std::int64_t line = 0;  // line ends before at
};

// Which bytes end an unquoted field's run of plain bytes.
struct ScanTable {
  explicit ScanTable(char separator) {
    for (bool& stop : stops) stop = false;
    stops[static_cast<unsigned char>(separator)] = true;
    stops[static_cast<unsigned char>('\r')] = true;
    stops[static_cast<unsigned char>('\n')] = true;
    stops[static_cast<unsigned char>('"')] = true;
  }
  bool stops[256];
};

// Scans [begin, end), which starts at the start of a row, and hands each field and each row end
// to the handler:
//   bool Field(std::size_t index, const char* text, std::size_t length, bool doubled,
//              std::int64_t line)
//     the field's content (inside the quotes of a quoted one); doubled: it holds doubled quote
//     marks, each standing for one; line: where the field begins;
//   bool RowEnd(std::size_t fields, std::int64_t line, const char* next)
//     line: where the row begins; next: where the next row begins.
// Either returns false to stop the scan.
template <class Handler>
ScanResult ScanCsv(const char* begin, const char* end, char separator, const ScanTable& table,
                   Handler& handler) {
  const char* p = begin;
  std::int64_t line = 0;
  std::int64_t rowLine = 0;
  std::size_t field = 0;
  auto stopped = [&](ScanStop stop, const char* at) {
    ScanResult result;
    result.stop = stop;
    result.at = at;
    result.field = field;
    result.line = line;
    return result;
  };
  for (;;) {
    // At the start of a field; field == 0: of a row.
    if (p == end) {
      if (field == 0) return stopped(ScanStop::kEnd, p);
      // A separator ended the text: an empty last field.
      if (!handler.Field(field, p, 0, false, line)) return stopped(ScanStop::kHandler, p);
      ++field;
      if (!handler.RowEnd(field, rowLine, p)) return stopped(ScanStop::kHandler, p);
      return stopped(ScanStop::kEnd, p);
    }
    if (*p == '"') {
      const char* opening = p;
      const std::int64_t fieldLine = line;
      const char* content = ++p;
      bool doubled = false;
      for (;;) {
        while (p < end && *p != '"') {
          if (*p == '\r') {
            ++line;
            if (p + 1 < end && p[1] == '\n') ++p;
          } else if (*p == '\n') {
            ++line;
          }
          ++p;
        }
        if (p == end) {
          line = fieldLine;
          return stopped(ScanStop::kOpenQuote, opening);
        }
        if (p + 1 < end && p[1] == '"') {
          doubled = true;
          p += 2;
          continue;
        }
        break;
      }
      const char* contentEnd = p++;
      if (p < end && *p != separator && *p != '\r' && *p != '\n') {
        return stopped(ScanStop::kTextAfterQuote, p);
      }
      if (!handler.Field(field, content, static_cast<std::size_t>(contentEnd - content), doubled,
                         fieldLine)) {
        return stopped(ScanStop::kHandler, p);
      }
      ++field;
    } else if (field == 0 && (*p == '\n' || *p == '\r')) {
      // A line end that begins a row: a row of no fields, handled below.
    } else {
      const char* start = p;
      while (p < end && !table.stops[static_cast<unsigned char>(*p)]) ++p;
      if (p < end && *p == '"') {
        return stopped(ScanStop::kQuoteInField, p);
      }
      if (!handler.Field(field, start, static_cast<std::size_t>(p - start), false, line)) {
        return stopped(ScanStop::kHandler, p);
      }
      ++field;
    }
    // After a field (or at a line end that begins a row).
    if (p == end) {
      if (!handler.RowEnd(field, rowLine, p)) return stopped(ScanStop::kHandler, p);
      field = 0;
      return stopped(ScanStop::kEnd, p);
    }
    if (*p == separator) {
      ++p;
      continue;
    }
    // A line end.
    p += *p == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
    ++line;
    const std::size_t fields = field;
    field = 0;
    if (!handler.RowEnd(fields, rowLine, p)) return stopped(ScanStop::kHandler, p);
    rowLine = line;
  }
}

// Whether a field that ScanCsv handed to Field was quoted, from the content's address: the
// content of a quoted field follows its opening quote mark, while an unquoted field begins the
// scanned text or follows a separator or a line end (nothing else may follow a closing quote).
// scanBegin: where the scan began.
inline bool FieldWasQuoted(const char* scanBegin, const char* text) {
  return text > scanBegin && text[-1] == '"';
}

// Line ends in [begin, end) as ScanCsv counts them: CR LF, a lone LF and a lone CR once each.
inline std::int64_t CountLineEnds(const char* begin, const char* end) {
  std::int64_t ends = 0;
  for (const char* p = begin; p < end; ++p) {
    ends += (*p == '\n') + (*p == '\r' && !(p + 1 < end && p[1] == '\n'));
  }
  return ends;
}

}  // namespace host::csv
