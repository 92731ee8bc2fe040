#include "cli/usage_messages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace statmod_cli {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The edit distance of two texts (Levenshtein's: letters changed, added or removed).
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The options that the help of the subcommand given (or of the tool, before one) lists, by their
// long names: an unlisted option is one the subcommand refuses.
std::vector<std::string> OptionNames(const CLI::App& app) {
  const CLI::App* command = &app;
  for (const CLI::App* sub : app.get_subcommands()) command = sub;
  std::vector<std::string> names;
  for (const CLI::Option* option : command->get_options()) {
    if (option->get_group().empty()) continue;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

// The option of the subcommand given (or of the tool) with that name, or null.
const CLI::Option* FindOption(const CLI::App& app, const std::string& name) {
  const CLI::App* command = &app;
  for (const CLI::App* sub : app.get_subcommands()) command = sub;
  for (const CLI::Option* option : command->get_options()) {
    if (option->check_name(name)) return option;
  }
  return nullptr;
}

// "a whole number", "a number" or "a text", from the type CLI11 names for the option.
std::string KindOf(const CLI::Option* option) {
  const std::string type = option != nullptr ? option->get_type_name() : std::string();
  if (type.rfind("INT", 0) == 0 || type.rfind("UINT", 0) == 0) return "a whole number";
  if (type.rfind("FLOAT", 0) == 0) return "a number";
  return "a value";
}

}  // namespace

std::string ClosestName(const std::string& given, const std::vector<std::string>& known) {
  const std::string lower = Lower(given);
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& name : known) {
    const std::size_t distance = Distance(lower, Lower(name));
    if (best.empty() || distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  const std::size_t allowed = std::max<std::size_t>(1, given.size() / 3);
  return !best.empty() && bestDistance <= allowed ? best : std::string();
}

std::string DidYouMean(const std::string& given, const std::vector<std::string>& known) {
  const std::string closest = ClosestName(given, known);
  return closest.empty() ? std::string() : " (did you mean " + closest + "?)";
}

std::string ParseErrorMessage(const CLI::App& app, const CLI::ParseError& error) {
  const std::string text = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // "The following argument(s) was/were not expected: a b". An unknown option is named before
    // any other argument: the value after it is left over only because the option is unknown
    // (CLI11 lists such a value first where the subcommand has no positional argument).
    const std::size_t colon = text.find(": ");
    const std::string list = colon == std::string::npos ? text : text.substr(colon + 2);
    const std::string first = list.substr(0, list.find(' '));
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = std::min(list.find(' ', at), list.size());
      const std::string word = list.substr(at, end - at);
      if (word.rfind("-", 0) == 0) {
        const std::string option = word.substr(0, word.find('='));
        return "unknown option " + option + DidYouMean(option, OptionNames(app));
      }
      at = end + 1;
    }
    return "unexpected argument '" + first + "'";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // "Could not convert: --points = x"
    const std::string prefix = "Could not convert: ";
    if (text.rfind(prefix, 0) == 0) {
      const std::size_t equals = text.find(" = ", prefix.size());
      const std::string option = text.substr(prefix.size(), equals - prefix.size());
      const std::string value = equals == std::string::npos ? "" : text.substr(equals + 3);
      return option + ": give " + KindOf(FindOption(app, option)) + " (got '" + value + "')";
    }
  }
  return text;
}

std::string EmptyValueError(const CLI::App& subcommand) {
  for (const CLI::Option* option : subcommand.get_options()) {
    if (option->count() == 0 || option->get_expected_min() == 0) continue;
    for (const std::string& value : option->results()) {
      if (value.empty()) {
        return option->get_name() + ": the value is empty; give " + KindOf(option) +
               " or leave the option out";
      }
    }
  }
  return std::string();
}

CLI::Validator WholeNumber(long long least, long long most, const std::string& what) {
  const std::string range = most >= std::numeric_limits<int>::max()
                                ? std::to_string(least) + " or more"
                                : "from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [least, most, what, range](std::string& text) -> std::string {
        long long value = 0;
        const char* end = text.data() + text.size();
        const std::from_chars_result read = std::from_chars(text.data(), end, value);
        if (read.ec != std::errc() || read.ptr != end || value < least || value > most) {
          return "give " + what + ", a whole number " + range + " (got '" + text + "')";
        }
        return std::string();
      },
      "", "WholeNumber");
}

}  // namespace statmod_cli
