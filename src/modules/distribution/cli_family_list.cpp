/*
 * Resolves the family a user types and describes the families as text or JSON. A family has two
 * numbers, its place in the choice dialog and its catalogue code, and the lookups here lead from a
 * typed index or name to the place. Both listings walk the same selection of choices and join each
 * choice's entry, which holds field limits, with the catalogue's names and meanings. The wording
 * of a parameter's limits comes from one function, which the command's refusals share, so a change
 * there shows in all of them.
 */
#include "modules/distribution/cli_family_list.h"

#include <algorithm>
#include <vector>

#include "cli/option_table.h"
#include "cli/usage_messages.h"
#include "stats/family_catalog.h"

namespace statmod_cli {
namespace {

using nlohmann::json;

// Beyond this many columns a parameter's line of the text list breaks before what it takes.
constexpr std::size_t kLineWidth = 96;
// Indent of a family's parameter lines, and the width of the parameter names' column.
constexpr std::size_t kParameterIndent = 6;
// ParameterLine's continuation lines are indented by this, the parameter indent and the 4
// characters of "p1  ", 20 in all, to stand under the meaning. A name needs fewer than 10
// characters to keep a blank after it.
constexpr std::size_t kNameColumn = 10;
// A real field bounded above by this or more takes any number.
constexpr double kAnyRealBound = 1e300;

// Dereferences without a check, so each choice's code must be one the catalogue knows.
const FamilyInfo& InfoOf(const FamilyChoiceEntry& family) {
  return *FamilyInfoOf(family.code);
}

// A name as it is typed on a command line, blanks as hyphens ("negative-binomial").
std::string Typed(const char* name) {
  std::string typed(name);
  std::replace(typed.begin(), typed.end(), ' ', '-');
  return typed;
}

// Every name and other name of the families, as typed.
std::vector<std::string> KnownNames() {
  // Feeds the suggestion for a misspelt family; names are given with hyphens, so that a suggested
  // one can be typed without quotes.
  std::vector<std::string> names;
  for (DistributionFamily code = 0; code < kFamilyCount; ++code) {
    const FamilyInfo& info = *FamilyInfoOf(code);
    names.push_back(Typed(info.name));
    for (const char* alias : info.aliases) {
      // The alias array has a fixed size and its unused places are null; making a string from one
      // would be undefined.
      if (alias != nullptr) names.push_back(Typed(alias));
    }
  }
  return names;
}

std::vector<std::string> AliasesOf(const FamilyInfo& info) {
  std::vector<std::string> aliases;
  for (const char* alias : info.aliases) {
    if (alias != nullptr) aliases.push_back(alias);
  }
  return aliases;
}

// A negative value selects every choice in dialog order, a valid one only itself; a value past the
// last choice gives an empty list.
std::vector<FamilyChoice> ChoicesListed(FamilyChoice only) {
  std::vector<FamilyChoice> choices;
  for (FamilyChoice choice = 0; choice < kFamilyChoiceCount; ++choice) {
    if (only < 0 || only == choice) choices.push_back(choice);
  }
  return choices;
}

// Pads on the right and never cuts: a text already as wide as the column comes back unchanged.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// " 1  binomial  (code 10; also binom; discrete)"
std::string FamilyHeading(const FamilyChoiceEntry& family) {
  const FamilyInfo& info = InfoOf(family);
  // Right-aligns the index in two places and adds two blanks: 1 gives " 1  " and 10 gives "10  ".
  std::string heading = Padded((family.choice < 10 ? " " : "") + std::to_string(family.choice), 4);
  heading += info.name;
  heading += "  (code " + std::to_string(family.code);
  const std::vector<std::string> aliases = AliasesOf(info);
  for (std::size_t i = 0; i < aliases.size(); ++i)
    heading += (i == 0 ? "; also " : ", ") + aliases[i];
  heading += family.counting ? "; discrete)" : ")";
  return heading;
}

// "      p1  n         number of trials; a whole number from 1 to 1000000"
std::string ParameterLine(const FamilyChoiceEntry& family, int c) {
  const FamilyParameterInfo& parameter = InfoOf(family).parameters[c];
  const std::string previous = c > 0 ? InfoOf(family).parameters[c - 1].name : "";
  const std::string start = std::string(kParameterIndent, ' ') + "p" + std::to_string(c) + "  " +
                            Padded(parameter.name, kNameColumn) + parameter.meaning;
  std::string takes = ParameterTakes(family, c, previous);
  // In a list of limits a bare "a number" would read as unfinished, so an unbounded field says
  // "any number".
  if (takes == "a number") takes = "any number";
  // The 2 counts the "; " between the parts. A start of 70 characters takes 24 more on the same
  // line (70 + 2 + 24 = 96); with 25 the limits move to a line of their own.
  if (start.size() + 2 + takes.size() <= kLineWidth) return start + "; " + takes + "\n";
  return start + ";\n" + std::string(kParameterIndent + 4 + kNameColumn, ' ') + takes + "\n";
}

}  // namespace

// Tries the index first, by exact text: "1" is a choice, "01" goes on to the name lookup. A number
// is thus read as a dialog index, never as a catalogue code. A name is turned into a code and then
// into the choice with that code; -1 means that no choice matches.
FamilyChoice FamilyChoiceNamed(const std::string& family) {
  for (FamilyChoice choice = 0; choice < kFamilyChoiceCount; ++choice) {
    if (family == std::to_string(choice)) return choice;
  }
  const DistributionFamily code = FindFamilyByName(family);
  for (FamilyChoice choice = 0; choice < kFamilyChoiceCount; ++choice) {
    if (FamilyChoiceOf(choice).code == code) return choice;
  }
  return -1;
}

std::string UnknownFamilyMessage(const std::string& family) {
  return "--family: no family '" + family + "'" + DidYouMean(family, KnownNames()) +
         "; statmod distribution --list gives the families and their indices 0..21";
}

// The caller supplies the wording for the previous parameter, a caption in refusals and a
// catalogue name in the lists. It replaces the minimum when the field must follow that parameter.
// A minimum of 1 and a maximum of 1000000 for a whole field give "a whole number from 1 to
// 1000000"; a strict lower bound reads "above 0 up to" instead.
std::string ParameterTakes(const FamilyChoiceEntry& family, int c, const std::string& previous) {
  const ParameterField& field = family.parameters[c];
  const std::string kind =
      field.kind == ParameterKind::kWhole ? "a whole number" : std::string("a number");
  // A field of any double is not bounded in words; one of any int is (a whole number beyond
  // the ints is refused).
  if (field.kind == ParameterKind::kReal && !(field.maximum < kAnyRealBound)) return kind;
  const std::string low = field.afterPrevious ? previous : ShortestNumber(field.minimum);
  return kind + (field.strictlyAbove ? " above " + low + " up to " : " from " + low + " to ") +
         ShortestNumber(field.maximum);
}

std::string FamilyListText(FamilyChoice only) {
  std::string text;
  // The introduction is left out when a single family is asked for.
  if (only < 0) {
    text +=
        "The families in the order of the family choice dialog. --family takes the index, the\n"
        "name or another name (letter case, blanks, hyphens and underscores aside); --row takes\n"
        "the parameters p0,p1[,p2] in the order below; statmod eval takes the code.\n\n";
  }
  for (FamilyChoice choice : ChoicesListed(only)) {
    const FamilyChoiceEntry& family = FamilyChoiceOf(choice);
    text += FamilyHeading(family) + "\n";
    for (int c = 0; c < family.parameterCount; ++c) text += ParameterLine(family, c);
    text += std::string(kParameterIndent, ' ') + "R:  " + InfoOf(family).rFunction + "\n";
  }
  return text;
}

json FamilyListJson(FamilyChoice only) {
  // Made an array explicitly: a default json value is null and would print as such if nothing were
  // added.
  json families = json::array();
  for (FamilyChoice choice : ChoicesListed(only)) {
    const FamilyChoiceEntry& family = FamilyChoiceOf(choice);
    const FamilyInfo& info = InfoOf(family);
    json parameters = json::array();
    for (int c = 0; c < family.parameterCount; ++c) {
      const FamilyParameterInfo& parameter = info.parameters[c];
      parameters.push_back(
          {{"name", parameter.name},
           {"meaning", parameter.meaning},
           {"range", parameter.range},
           {"whole", family.parameters[c].kind == ParameterKind::kWhole},
           {"takes", ParameterTakes(family, c, c > 0 ? info.parameters[c - 1].name : "")}});
    }
    families.push_back({{"index", family.choice},
                        {"code", family.code},
                        {"name", info.name},
                        {"aliases", AliasesOf(info)},
                        {"counting", family.counting},
                        {"parameters", parameters},
                        {"r", info.rFunction}});
  }
  return families;
}

}  // namespace statmod_cli
