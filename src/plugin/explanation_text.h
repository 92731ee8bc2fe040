// The fixed texts that frame every module's explanations of its outputs: a paragraph opens
// with the opening text, sentences of one paragraph are joined by the line separator, and the
// closing separator ends a line (twice: a paragraph).
#pragma once

#include <string>
#include <utility>

#include "common/number_format.h"
#include "common/resource_strings.h"

inline constexpr const char* kExplanationOpening = "  ";
inline constexpr const char* kExplanationLineSeparator = " ";
inline constexpr const char* kExplanationClosingSeparator = "\n";

// The width that FormatReal gives a value quoted in an explanation.
inline constexpr int kExplanationValueWidth = 16;

// The text of one explanation, appended to piece by piece: resource strings (S), resource
// strings used as formats (F), quoted values and the fixed texts.
class Explanation {
 public:
  Explanation& S(int id) { return Add(LoadResString(id)); }
  template <class... Args>
  Explanation& F(int id, const Args&... args) {
    return Add(FormatResString(id, args...));
  }
  Explanation& Value(double value) { return Add(FormatReal(value, kExplanationValueWidth)); }
  Explanation& Add(const std::string& piece) {
    text_ += piece;
    return *this;
  }
  Explanation& LS() { return Add(kExplanationLineSeparator); }
  Explanation& CS() { return Add(kExplanationClosingSeparator); }
  Explanation& Open() { return Add(kExplanationOpening); }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};
