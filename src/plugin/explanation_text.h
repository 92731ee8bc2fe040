// The fixed texts that frame every module's explanations of its outputs: a paragraph opens
// with the opening text, sentences of one paragraph are joined by the line separator, and the
// closing separator ends a line (twice: a paragraph).
#pragma once

inline constexpr const char* kExplanationOpening = "  ";
inline constexpr const char* kExplanationLineSeparator = " ";
inline constexpr const char* kExplanationClosingSeparator = "\n";
