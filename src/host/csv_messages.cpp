#include "host/csv_messages.h"

#include <cstdio>

namespace host::csv {
namespace {

// Longest stretch of a name or value quoted in a message.
constexpr std::size_t kQuotedBytes = 40;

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

}  // namespace host::csv
