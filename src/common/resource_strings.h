// Resource strings: every text a user sees is loaded by number from the library's string table.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Resource string k of the library's string tables (its own and its modules'); the empty text
// for a number that no table holds.
std::string LoadResString(int id);

// True when one of the string tables holds id.
bool HasResString(int id);

// Formatted resource strings.
//
// A format text is plain text with conversions, each taking the next argument:
//   %s                  a text: const char*, std::string or std::string_view
//   %d %i               an integer of any integer type
//   %u                  an integer of an unsigned type
//   %f %e %E %g %G      a floating-point number
// A conversion may carry flags, a width and a precision (at most two digits each), meaning what
// they mean to printf, with the flags that printf defines for it: '-' for %s, "-+ 0" for %d and
// %i, "-0" for %u and "-+ #0" for the others. %% writes a percent sign. There are no length
// modifiers (the argument's type is known), no '*' widths and no positional arguments.
//
// The conversions are checked against the arguments' types when the text is formatted. A text
// with a conversion outside this language, an argument whose type a conversion does not take, a
// null const char*, or a count of arguments other than the count of conversions gives instead
// "[resource string ID unformatted: ...]", saying what disagreed; no text of the table begins
// with '['. An id that the table does not hold gives the empty text, as LoadResString does.
// Arguments of a type that no conversion takes (bool, characters, enumerations, other pointers and
// classes) do not compile.
template <class... Args>
std::string FormatResString(int id, const Args&... args);

namespace resource_format {

// What a conversion takes.
enum class Takes { kText, kInteger, kUnsignedInteger, kReal };

// The conversions of a format text, in order. problem is empty when the whole text is in the
// language above, and says what is not otherwise (takes then ends before that conversion).
struct Conversions {
  std::vector<Takes> takes;
  std::string problem;
};
Conversions ConversionsOf(const char* format);

// The formatter behind FormatResString, for a format text of the caller's own; a disagreement
// gives "[text unformatted: ...]".
template <class... Args>
std::string FormatText(const char* format, const Args&... args);

// One argument with its type reduced to what the check needs.
struct Arg {
  enum class Kind { kText, kNullText, kSigned, kUnsigned, kReal };
  Kind kind = Kind::kText;
  std::string_view text;
  long long signedValue = 0;
  unsigned long long unsignedValue = 0;
  double real = 0.0;
};

template <class>
inline constexpr bool kNoConversionTakes = false;

template <class T>
Arg MakeArg(const T& value) {
  using U = std::decay_t<T>;
  Arg arg;
  if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
    arg.text = value;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    const char* text = value;
    if (text == nullptr) {
      arg.kind = Arg::Kind::kNullText;
    } else {
      arg.text = text;
    }
  } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> ||
                       std::is_same_v<U, signed char> || std::is_same_v<U, unsigned char> ||
                       std::is_same_v<U, wchar_t> || std::is_same_v<U, char16_t> ||
                       std::is_same_v<U, char32_t>) {
    static_assert(kNoConversionTakes<U>,
                  "a resource string takes no bool or character: pass an int or a text");
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    arg.kind = Arg::Kind::kSigned;
    arg.signedValue = value;
  } else if constexpr (std::is_integral_v<U>) {
    arg.kind = Arg::Kind::kUnsigned;
    arg.unsignedValue = value;
  } else if constexpr (std::is_floating_point_v<U>) {
    arg.kind = Arg::Kind::kReal;
    arg.real = static_cast<double>(value);
  } else {
    static_assert(kNoConversionTakes<U>,
                  "a resource string takes texts, integers and floating-point numbers only");
  }
  return arg;
}

// The checked formatting of a text, and of resource string id, over the reduced arguments.
std::string FormatTextArgs(const char* format, const Arg* args, std::size_t count);
std::string FormatResStringArgs(int id, const Arg* args, std::size_t count);

template <class... Args>
std::string FormatText(const char* format, const Args&... args) {
  const std::array<Arg, sizeof...(Args)> list = {MakeArg(args)...};
  return FormatTextArgs(format, list.data(), list.size());
}

}  // namespace resource_format

template <class... Args>
std::string FormatResString(int id, const Args&... args) {
  const std::array<resource_format::Arg, sizeof...(Args)> list = {
      resource_format::MakeArg(args)...};
  return resource_format::FormatResStringArgs(id, list.data(), list.size());
}
