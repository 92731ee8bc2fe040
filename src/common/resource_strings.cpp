#include "common/resource_strings.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "resources/string_table.h"

namespace {

using resource_format::Arg;
using resource_format::Takes;

const ResourceString* FindIn(const ResourceString* entries, std::size_t size, int id) {
  const ResourceString* end = entries + size;
  const ResourceString* it = std::lower_bound(
      entries, end, id, [](const ResourceString& s, int key) { return s.id < key; });
  return (it != end && it->id == id) ? it : nullptr;
}

// The entry of id in the library's own table or in a module's.
const ResourceString* Find(int id) {
  const ResourceString* entry = FindIn(kStringTable, kStringTableSize, id);
  for (const ResourceStringTable* const* table = kModuleStringTables;
       entry == nullptr && *table != nullptr; ++table) {
    entry = FindIn((*table)->entries, (*table)->size, id);
  }
  return entry;
}

constexpr std::size_t kMostSpecDigits = 2;  // of a width and of a precision

// A piece of a parsed format text: literal text, or a conversion with the printf directive
// that writes it ('%', flags, width, precision, without the length modifier and the letter).
struct Piece {
  bool isConversion = false;
  std::string literal;
  char letter = 0;
  std::string directive;
};

struct ParsedFormat {
  std::vector<Piece> pieces;
  std::string problem;  // empty when the whole text was parsed
};

const char* FlagsOf(char letter) {
  switch (letter) {
    case 's':
      return "-";
    case 'd':
    case 'i':
      return "-+ 0";
    case 'u':
      return "-0";
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return "-+ #0";
    default:
      return nullptr;
  }
}

Takes TakesOf(char letter) {
  switch (letter) {
    case 's':
      return Takes::kText;
    case 'd':
    case 'i':
      return Takes::kInteger;
    case 'u':
      return Takes::kUnsignedInteger;
    default:
      return Takes::kReal;
  }
}

std::size_t CountDigits(const char* text, std::size_t at) {
  std::size_t n = 0;
  while (text[at + n] >= '0' && text[at + n] <= '9') ++n;
  return n;
}

ParsedFormat Parse(const char* format) {
  ParsedFormat parsed;
  std::string literal;
  std::size_t i = 0;
  while (format[i] != '\0') {
    if (format[i] != '%') {
      literal += format[i++];
      continue;
    }
    if (format[i + 1] == '%') {
      literal += '%';
      i += 2;
      continue;
    }
    const std::size_t start = i++;
    while (format[i] != '\0' && std::strchr("-+ #0", format[i]) != nullptr) ++i;
    const std::size_t flagsEnd = i;
    std::size_t digits = CountDigits(format, i);
    bool tooLong = digits > kMostSpecDigits;
    i += digits;
    if (format[i] == '.') {
      digits = CountDigits(format, i + 1);
      tooLong = tooLong || digits > kMostSpecDigits;
      i += 1 + digits;
    }
    const char letter = format[i];
    const char* allowed = letter != '\0' ? FlagsOf(letter) : nullptr;
    bool flagsAllowed = allowed != nullptr;
    for (std::size_t f = start + 1; flagsAllowed && f < flagsEnd; ++f) {
      flagsAllowed = std::strchr(allowed, format[f]) != nullptr;
    }
    if (allowed == nullptr || !flagsAllowed || tooLong) {
      std::size_t end = letter != '\0' ? i + 1 : i;
      parsed.problem = "unsupported conversion \"" + std::string(format + start, end - start) +
                       "\" at character " + std::to_string(start + 1);
      return parsed;
    }
    if (!literal.empty()) {
      parsed.pieces.push_back({false, literal, 0, std::string()});
      literal.clear();
    }
    parsed.pieces.push_back({true, std::string(), letter, std::string(format + start, i - start)});
    ++i;
  }
  if (!literal.empty()) parsed.pieces.push_back({false, literal, 0, std::string()});
  return parsed;
}

const char* DescribeTakes(Takes takes) {
  switch (takes) {
    case Takes::kText:
      return "a text";
    case Takes::kInteger:
      return "an integer";
    case Takes::kUnsignedInteger:
      return "an unsigned integer";
    case Takes::kReal:
      return "a floating-point number";
  }
  return "";
}

const char* DescribeArg(Arg::Kind kind) {
  switch (kind) {
    case Arg::Kind::kText:
      return "a text";
    case Arg::Kind::kNullText:
      return "a null text";
    case Arg::Kind::kSigned:
      return "a signed integer";
    case Arg::Kind::kUnsigned:
      return "an unsigned integer";
    case Arg::Kind::kReal:
      return "a floating-point number";
  }
  return "";
}

bool Agrees(Takes takes, Arg::Kind kind) {
  switch (takes) {
    case Takes::kText:
      return kind == Arg::Kind::kText;
    case Takes::kInteger:
      return kind == Arg::Kind::kSigned || kind == Arg::Kind::kUnsigned;
    case Takes::kUnsignedInteger:
      return kind == Arg::Kind::kUnsigned;
    case Takes::kReal:
      return kind == Arg::Kind::kReal;
  }
  return false;
}

// One printf directive with one value whose type it names; false when printf cannot write it.
template <class T>
bool AppendPrintf(std::string& out, const std::string& directive, T value) {
  int length = std::snprintf(nullptr, 0, directive.c_str(), value);
  if (length < 0) return false;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
  out.append(buffer.data(), static_cast<std::size_t>(length));
  return true;
}

bool AppendConversion(std::string& out, const Piece& piece, const Arg& arg) {
  switch (TakesOf(piece.letter)) {
    case Takes::kText: {
      // Texts come from users and files: a byte that would not print (a line break, a zero
      // byte, an escape) is shown as \xHH, so that a message stays one readable line.
      std::string text;
      for (char c : arg.text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
          static const char kHex[] = "0123456789ABCDEF";
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 0x0F];
        } else {
          text += c;
        }
      }
      return AppendPrintf(out, piece.directive + 's', text.c_str());
    }
    case Takes::kInteger:
      // An unsigned value beyond the signed range is written as unsigned: the same digits.
      if (arg.kind == Arg::Kind::kUnsigned && arg.unsignedValue > LLONG_MAX) {
        return AppendPrintf(out, piece.directive + "llu", arg.unsignedValue);
      }
      return AppendPrintf(out, piece.directive + "lld",
                          arg.kind == Arg::Kind::kUnsigned
                              ? static_cast<long long>(arg.unsignedValue)
                              : arg.signedValue);
    case Takes::kUnsignedInteger:
      return AppendPrintf(out, piece.directive + "llu", arg.unsignedValue);
    case Takes::kReal:
      return AppendPrintf(out, piece.directive + piece.letter, arg.real);
  }
  return false;
}

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The formatted text; when the text and the arguments disagree, the empty text with `problem`
// saying why.
std::string Format(const char* format, const Arg* args, std::size_t count, std::string& problem) {
  ParsedFormat parsed = Parse(format);
  if (!parsed.problem.empty()) {
    problem = parsed.problem;
    return std::string();
  }
  std::size_t conversions = 0;
  for (const Piece& piece : parsed.pieces) conversions += piece.isConversion ? 1 : 0;
  if (conversions != count) {
    problem = Plural(conversions, "conversion") + ", " + Plural(count, "argument");
    return std::string();
  }
  std::string out;
  std::size_t next = 0;
  for (const Piece& piece : parsed.pieces) {
    if (!piece.isConversion) {
      out += piece.literal;
      continue;
    }
    const Arg& arg = args[next++];
    const Takes takes = TakesOf(piece.letter);
    if (!Agrees(takes, arg.kind)) {
      problem = "conversion " + std::to_string(next) + " (" + piece.directive + piece.letter +
                ") takes " + DescribeTakes(takes) + ", argument " + std::to_string(next) + " is " +
                DescribeArg(arg.kind);
      return std::string();
    }
    if (!AppendConversion(out, piece, arg)) {
      problem = "conversion " + std::to_string(next) + " cannot be written";
      return std::string();
    }
  }
  return out;
}

}  // namespace

std::string LoadResString(int id) {
  const ResourceString* entry = Find(id);
  return entry != nullptr ? std::string(entry->text) : std::string();
}

bool HasResString(int id) {
  return Find(id) != nullptr;
}

namespace resource_format {

Conversions ConversionsOf(const char* format) {
  ParsedFormat parsed = Parse(format);
  Conversions conversions;
  for (const Piece& piece : parsed.pieces) {
    if (piece.isConversion) conversions.takes.push_back(TakesOf(piece.letter));
  }
  conversions.problem = parsed.problem;
  return conversions;
}

std::string FormatTextArgs(const char* format, const Arg* args, std::size_t count) {
  std::string problem;
  std::string text = Format(format, args, count, problem);
  return problem.empty() ? text : "[text unformatted: " + problem + "]";
}

std::string FormatResStringArgs(int id, const Arg* args, std::size_t count) {
  const ResourceString* entry = Find(id);
  if (entry == nullptr) return std::string();
  std::string problem;
  std::string text = Format(entry->text, args, count, problem);
  return problem.empty()
             ? text
             : "[resource string " + std::to_string(id) + " unformatted: " + problem + "]";
}

}  // namespace resource_format
