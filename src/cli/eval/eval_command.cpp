#include "cli/eval/eval_command.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/eval/eval_accuracy.h"
#include "cli/eval/eval_functions.h"
#include "cli/eval/eval_line.h"
#include "stats/family_catalog.h"

namespace statmod_cli {

namespace {

// Output is gathered in a buffer of about this size before it is written.
constexpr std::size_t kOutputBuffer = 1 << 16;
// Standard input is read in blocks of this size.
constexpr std::size_t kInputBlock = 1 << 16;

// The family codes that the Family routines take, with the names that may stand for them.
void ListFamilies() {
  std::cout << "\nFamily codes (a family's name, or another of its names, may stand for the code; "
               "write blanks in a name as hyphens):\n";
  for (DistributionFamily code = 0; code < kFamilyCount; ++code) {
    const FamilyInfo* info = FamilyInfoOf(code);
    std::cout << "  " << code << ' ' << info->name;
    const char* separator = " (also ";
    bool any = false;
    for (const char* alias : info->aliases) {
      if (alias == nullptr) continue;
      std::cout << separator << alias;
      separator = ", ";
      any = true;
    }
    if (any) std::cout << ')';
    std::cout << ':';
    for (int i = 0; i < info->parameterCount; ++i) std::cout << (i > 0 ? ", p" : " p") << i;
    std::cout << " =";
    for (int i = 0; i < info->parameterCount; ++i) {
      std::cout << (i > 0 ? ", " : " ") << info->parameters[i].name;
    }
    std::cout << '\n';
  }
}

int ListFunctions() {
  std::size_t count = 0;
  const EvalFunction* functions = EvalFunctions(&count);
  std::size_t accuracyCount = 0;
  const EvalAccuracy* accuracies = EvalAccuracies(&accuracyCount);
  for (std::size_t i = 0; i < count; ++i) {
    const EvalFunction& function = functions[i];
    std::cout << function.name << ' ' << function.arguments << '\n' << "    domain:";
    for (int a = 0; a < function.maxArguments; ++a) {
      std::cout << (a > 0 ? ", " : " ") << DomainText(function, a);
    }
    std::cout << '\n';
    for (std::size_t j = 0; j < accuracyCount; ++j) {
      const EvalAccuracy& accuracy = accuracies[j];
      if (std::string_view(accuracy.routine) != function.name) continue;
      if (accuracy.family >= 0) {
        std::cout << "    accuracy for family " << accuracy.family << " ("
                  << FamilyName(accuracy.family) << "): ";
      } else {
        std::cout << "    accuracy: ";
      }
      std::cout << accuracy.claimed << " (measured: " << accuracy.measured << ")\n";
    }
  }
  ListFamilies();
  return StandardOutputWritten() ? kExitValid : kExitUsage;
}

// One function from the command line: its name and arguments are the words after "eval".
int EvaluateWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line.push_back(' ');
    line += word;
  }
  std::string out;
  std::string error;
  EvalRequest request;
  if (ParseEvalLine(line, &request, &error) != EvalLineStatus::kRequest) {
    std::cerr << "statmod eval: " << (error.empty() ? "no function given" : error) << '\n';
    return kExitUsage;
  }
  if (!AppendEvalResult(request, &out, &error)) {
    std::cerr << "statmod eval: " << error << '\n';
    return kExitUsage;
  }
  std::cout << out << '\n';
  return StandardOutputWritten() ? kExitValid : kExitUsage;
}

}  // namespace

int RunEvalLines(std::FILE* input, std::FILE* output, std::FILE* errors) {
  std::string out;
  out.reserve(kOutputBuffer + 256);
  std::string error;
  std::string pending;  // an incomplete last line of the block read so far
  std::vector<char> block(kInputBlock);
  long lineNumber = 0;
  bool failed = false;
  int writeError = 0;  // errno of the first write that did not reach the output
  auto write = [&] {
    if (writeError == 0 && std::fwrite(out.data(), 1, out.size(), output) != out.size()) {
      writeError = errno != 0 ? errno : EIO;
    }
    out.clear();
  };
  auto handle = [&](std::string_view line) {
    ++lineNumber;
    error.clear();
    if (!EvalLine(line, &out, &error)) {
      failed = true;
      std::fprintf(errors, "statmod eval: line %ld: %s\n", lineNumber, error.c_str());
    }
    out.push_back('\n');
    if (out.size() >= kOutputBuffer) write();
  };
  while (writeError == 0) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), input);
    if (read == 0) break;
    std::string_view data(block.data(), read);
    std::size_t start = 0;
    for (std::size_t end = data.find('\n'); end != std::string_view::npos;
         end = data.find('\n', start)) {
      if (pending.empty()) {
        handle(data.substr(start, end - start));
      } else {
        pending.append(data.substr(start, end - start));
        handle(pending);
        pending.clear();
      }
      start = end + 1;
    }
    pending.append(data.substr(start));
  }
  if (!pending.empty() && writeError == 0) handle(pending);
  write();
  if (writeError == 0 && (std::fflush(output) != 0 || std::ferror(output) != 0)) {
    writeError = errno != 0 ? errno : EIO;
  }
  if (writeError != 0) {
    std::fprintf(errors, "statmod eval: cannot write the output: %s\n", std::strerror(writeError));
    return kExitUsage;
  }
  return failed ? kExitUsage : kExitValid;
}

void AddEvalCommand(CLI::App& app, CommandList& commands) {
  CLI::App* eval = app.add_subcommand(
      "eval",
      "evaluate a function of the distribution library: statmod eval NAME ARG... prints its "
      "value; with no NAME, lines 'NAME ARG...' are read from standard input, one value per "
      "line");
  // Everything from NAME on is left to us, so that "-1.5" is an argument and not an option.
  eval->prefix_command();
  CLI::Option* list = eval->add_flag("--list", "list the functions and their arguments");
  eval->footer(
      "Examples:\n"
      "  statmod eval NormalCdf -1.5\n"
      "  statmod eval FamilyQuantile 3 10 2 0 0.975     (CODE P0 P1 P2 P, row prepared first)\n"
      "  statmod eval FamilySurvival normal 0 1 0 8      (a family's name for its code)\n"
      "  statmod eval StudentizedRangeQuantile 20 3 0.95 (nu r p: df, number of means, p)\n"
      "  printf 'StudentTQuantile 0.975 10\\nChiSquareCdf 3.84 1\\n' | statmod eval\n"
      "Values are printed with 17 significant digits, more than any routine is accurate to\n"
      "(--list gives each one's domain, its accuracy as claimed and as measured against\n"
      "reference values, and the family codes). An unknown NAME, a wrong number of\n"
      "arguments, a word that is not a number, an argument outside the routine's domain or a\n"
      "result that is one of the library's markers (no value) is an error naming the routine\n"
      "(exit status 2; in the batch form that line's output is the error text and the run\n"
      "goes on).");
  commands.push_back({eval, [eval, list] {
                        if (list->count() > 0) return ListFunctions();
                        const std::vector<std::string> words = eval->remaining();
                        if (!words.empty()) return EvaluateWords(words);
                        return RunEvalLines(stdin, stdout, stderr);
                      }});
}

}  // namespace statmod_cli
