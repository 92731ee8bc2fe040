// Fuzz target: statmod eval's line parser and evaluator over arbitrary text, one line per
// newline of the input, so that every function is reached with every kind of word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/eval/eval_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string out;
  std::string error;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    out.clear();
    error.clear();
    statmod_cli::EvalLine(text.substr(start, end - start), &out, &error);
    start = end + 1;
  }
  return 0;
}
