#include "host/csv_header.h"

#include <string>
#include <unordered_map>

#include "common/names.h"
#include "host/csv_messages.h"
#include "host/csv_scan.h"
#include "host/csv_values.h"

namespace host::csv {
namespace {

// Longest stretch of a field kept for the message about an overlong header field.
constexpr std::size_t kFieldStartBytes = 41;
// Longest field of the header line read before its check: a name has at most
// kMaxVariableNameLength characters, and blanks around it are few.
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
        return LineText(line) + ", " + ColumnText(column, fieldStart) + ": " +
               NameRefusal(NormaliseName(fieldStart), {});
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
  bool Field(std::size_t, const char* text, std::size_t length, bool doubled, std::int64_t) {
    std::string& name = names.emplace_back();
    name.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      name += text[i];
      if (doubled && text[i] == '"') ++i;
    }
    return true;
  }
  bool RowEnd(std::size_t fields, std::int64_t rowLine, const char*) {
    const bool blank =
        fields == 0 || (fields == 1 && IsBlankField(names[0].data(), names[0].size()));
    if (blank) {
      names.clear();
      return true;
    }
    line = rowLine;
    found = true;
    return false;
  }

  std::vector<std::string> names;
  bool found = false;
  std::int64_t line = 0;
};

}  // namespace

CsvHeader ReadHeader(const char* begin, const char* end, const CsvFormat& format) {
  CsvHeader header;
  header.error = CheckFieldLengths(begin, end, format.separator);
  if (!header.error.empty()) return header;
  HeaderFields fields;
  const ScanTable table(format.separator);
  const ScanResult scan = ScanCsv(begin, end, format.separator, table, fields);
  if (!fields.found) {
    if (scan.stop == ScanStop::kEnd) {
      header.error = "line 1: no header line; the first line must hold the column names";
    } else {
      header.error = LineText(scan.line + 1) + ", " + ColumnText(scan.field, std::string()) + ": " +
                     QuoteFault(scan.stop);
    }
    return header;
  }
  const std::int64_t line = fields.line + 1;
  std::unordered_map<std::string, std::size_t> seen;
  for (std::size_t j = 0; j < fields.names.size(); ++j) {
    std::string name = NormaliseName(fields.names[j]);
    const bool refused = name.empty() || !IsWellFormedName(name);
    const char likely = refused ? LikelySeparator(fields.names, format.separator) : 0;
    if (likely != 0) {
      header.likelySeparator = likely;
      header.error = LineText(line) + ": the header line seems separated by " +
                     SeparatorText(likely) + ", not by " + SeparatorText(format.separator) +
                     "; read the file with " + SeparatorText(likely) + " as the separator";
      return header;
    }
    if (name.empty()) {
      header.error =
          LineText(line) + ", " + ColumnText(j, std::string()) + ": the column has no name";
      return header;
    }
    const std::string where = LineText(line) + ", " + ColumnText(j, name);
    if (refused) {
      header.error = where + ": " + NameRefusal(name, seen);
      return header;
    }
    auto [it, added] = seen.emplace(FoldedName(name), j);
    if (!added) {
      header.error = where + ": the name repeats that of " +
                     ColumnText(it->second, header.names[it->second]) +
                     " (letter case does not tell names apart)";
      return header;
    }
    header.names.push_back(name);
  }
  header.rows = scan.at;
  header.rowsLine = scan.line + 1;
  return header;
}

}  // namespace host::csv
