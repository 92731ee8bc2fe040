#include "host/csv_messages.h"

#include <cctype>
#include <cstdio>

#include "common/names.h"

namespace host::csv {
namespace {

// Longest stretch of a name or value quoted in a message.
constexpr std::size_t kQuotedBytes = 40;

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

}  // namespace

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

std::string QuoteFault(ScanStop stop) {
  switch (stop) {
    case ScanStop::kQuoteInField:
      return "a quote mark inside a field that does not begin with one; enclose the whole field "
             "in quotes and double each quote mark inside it";
    case ScanStop::kTextAfterQuote:
      return "text follows the closing quote of a quoted field; a quote mark inside a quoted "
             "field must be doubled";
    case ScanStop::kOpenQuote:
      return "the quoted field that begins on this line has no closing quote";
    default:
      return std::string();
  }
}

std::string LineText(std::int64_t line) {
  return "line " + std::to_string(line);
}

std::string ColumnText(std::size_t index, const std::string& name) {
  std::string text = "column " + std::to_string(index + 1);
  if (!name.empty()) text += " (" + Quoted(name) + ")";
  return text;
}

std::string SeparatorText(char separator) {
  return separator == '\t' ? std::string("a tab") : "'" + std::string(1, separator) + "'";
}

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

}  // namespace host::csv
