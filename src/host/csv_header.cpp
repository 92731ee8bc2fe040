#include "host/csv_header.h"

#include <string>

#include "common/names.h"
#include "host/csv_messages.h"
#include "host/csv_scan.h"
#include "host/csv_values.h"

namespace host::csv {
namespace {

// Longest stretch of a field kept for the message about an overlong header field.
constexpr std::size_t kFieldStartBytes = 41;
// Longest field of the header line read: far longer than any name a person gives a column.
constexpr std::size_t kLongestHeaderField = 4096;

// A header line with a name of gigabytes would be held whole before its check: its bytes are
// therefore looked at first, and a field far longer than any name, blanks around it and its
// quote marks included, is refused. Quotes are followed so that a separator or line break
// inside them splits nothing. The header ends with its first line that is not blank.
std::string CheckFieldLengths(const char* begin, const char* end, char separator) {
  bool quoted = false;
  bool lineBlank = true;
  bool afterCarriageReturn = false;
  std::size_t fieldBytes = 0;
  std::string fieldStart;
  std::size_t column = 0;
  std::int64_t line = 1;
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (c == '"') quoted = !quoted;
    if (quoted || (c != separator && c != '\n' && c != '\r')) {
      if (c != ' ' && c != '\t') lineBlank = false;
      if (fieldStart.size() < kFieldStartBytes) fieldStart += c;
      if (++fieldBytes > kLongestHeaderField) {
        return LineText(line) + ", " + ColumnText(column, fieldStart) + ": a header field of " +
               "more than " + std::to_string(kLongestHeaderField) + " bytes is no column name";
      }
      afterCarriageReturn = false;
      continue;
    }
    fieldBytes = 0;
    fieldStart.clear();
    if (c == separator) {
      ++column;
      lineBlank = false;
      afterCarriageReturn = false;
      continue;
    }
    if (c == '\n' && afterCarriageReturn) {
      afterCarriageReturn = false;
      continue;
    }
    afterCarriageReturn = c == '\r';
    if (!lineBlank) break;
    ++line;
    column = 0;
  }
  return std::string();
}

// Collects the fields of the first row that is not blank.
struct HeaderFields {
  explicit HeaderFields(const char* scanBegin) : begin(scanBegin) {}

  bool Field(std::size_t, const char* text, std::size_t length, bool doubled, std::int64_t) {
    std::string& name = names.emplace_back();
    quoted.push_back(FieldWasQuoted(begin, text));
    name.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      name += text[i];
      if (doubled && text[i] == '"') ++i;
    }
    return true;
  }
  bool RowEnd(std::size_t fields, std::int64_t rowLine, const char*) {
    const bool blank = fields == 0 || (fields == 1 && !quoted[0] &&
                                       IsBlankField(names[0].data(), names[0].size()));
    if (blank) {
      names.clear();
      quoted.clear();
      return true;
    }
    line = rowLine;
    found = true;
    return false;
  }

  const char* begin;
  std::vector<std::string> names;
  std::vector<bool> quoted;
  bool found = false;
  std::int64_t line = 0;
};

// The separator that a header line seems to be written with, when it is not the one in use;
// 0 when it seems to be the one in use. An unquoted name holds no separator by intent, so a
// separator candidate inside one tells (a quoted name may hold anything).
char SeparatorOfNames(const HeaderFields& fields, char separator) {
  std::vector<std::string> unquoted;
  for (std::size_t j = 0; j < fields.names.size(); ++j) {
    if (!fields.quoted[j]) unquoted.push_back(fields.names[j]);
  }
  return LikelySeparator(unquoted, separator);
}

std::string SeparatorRefusal(std::int64_t line, char likely, char separator) {
  return LineText(line) + ": the header line seems separated by " + SeparatorText(likely) +
         ", not by " + SeparatorText(separator) + "; read the file with " + SeparatorText(likely) +
         " as the separator";
}

}  // namespace

CsvHeader ReadHeader(const char* begin, const char* end, const CsvFormat& format) {
  CsvHeader header;
  header.error = CheckFieldLengths(begin, end, format.separator);
  if (!header.error.empty()) return header;
  HeaderFields fields(begin);
  const ScanTable table(format.separator);
  const ScanResult scan = ScanCsv(begin, end, format.separator, table, fields);
  if (!fields.found) {
    if (scan.stop == ScanStop::kEnd) {
      header.error = "line 1: no header line; the first line must hold the column names";
      return header;
    }
    // A quoted name followed by another separator than the one in use: "a";"b" read with ','.
    const char after = scan.stop == ScanStop::kTextAfterQuote ? *scan.at : 0;
    if (after != 0 && LikelySeparator({std::string(1, after)}, format.separator) == after) {
      header.likelySeparator = after;
      header.error = SeparatorRefusal(scan.line + 1, after, format.separator);
      return header;
    }
    header.error = LineText(scan.line + 1) + ", " + ColumnText(scan.field, std::string()) + ": " +
                   QuoteFault(scan.stop);
    return header;
  }
  const std::int64_t line = fields.line + 1;
  const char likely = SeparatorOfNames(fields, format.separator);
  if (likely != 0) {
    header.likelySeparator = likely;
    header.error = SeparatorRefusal(line, likely, format.separator);
    return header;
  }
  // Every name is kept as the file writes it, blanks around it aside: the name rules are for the
  // columns an analysis uses (see column_names.h), and a name may repeat another.
  header.names.reserve(fields.names.size());
  for (const std::string& name : fields.names) header.names.push_back(NormaliseName(name));
  header.rows = scan.at;
  header.rowsLine = scan.line + 1;
  return header;
}

}  // namespace host::csv
