/*
 * Tells whether a column's name can be used by an analysis, puts the reason into words when it
 * cannot, and renames columns. Both public checks look names up through ColumnsNamed and refuse a
 * name that several columns bear before they look at its form. They share the helpers that word
 * the reasons, and an empty reason means success. RenameColumn touches the worksheet only after
 * its own checks have passed.
 */
#include "host/column_names.h"

#include <cctype>
#include <vector>

#include "common/names.h"
#include "host/csv_messages.h"

namespace host {
namespace {

const std::string kRules = "a column that an analysis uses has a name of 1 to " +
                           std::to_string(kMaxVariableNameLength) +
                           " characters, a letter first, then letters, digits, '_' and '.'";

bool IsNameCharacter(unsigned char c) {
  // The bound of 0x80 keeps the bytes of multi-byte UTF-8 characters out, whatever the locale
  // makes isalnum say of them.
  return (c < 0x80 && std::isalnum(c)) || c == '_' || c == '.';
}

bool IsUtf8Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Which rule a name that is not empty breaks.
std::string RuleBroken(const std::string& name) {
  // Reads the first byte, so the name must not be empty; both callers see to that.
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (name.size() > kMaxVariableNameLength) {
    return "the name is longer than " + std::to_string(kMaxVariableNameLength) + " characters";
  }
  if (first >= 0x80 || !std::isalpha(first)) return "the name does not begin with a letter";
  // Finds the first character that is not allowed. In "Größe" the scan stops at 2, the end moves
  // past the second byte of "ö" to 4, and both bytes are quoted together.
  std::size_t at = 0;
  while (at < name.size() && IsNameCharacter(static_cast<unsigned char>(name[at]))) ++at;
  // A character of several bytes is shown whole.
  std::size_t end = at + 1;
  while (end < name.size() && IsUtf8Continuation(static_cast<unsigned char>(name[end]))) ++end;
  return "the name holds " + csv::Quoted(name.substr(at, end - at));
}

// A name that follows the rules, made from one that breaks them: other characters become '_', a
// letter is put first when there is none, the rest is cut to the longest name, and a number at
// its end tells it apart from the names the worksheet holds.
std::string SuggestedName(const std::string& name, const Worksheet& sheet) {
  // A run of other characters gives one '_', and none is kept at either end unless the name itself
  // begins with one: "tensile strength (N)" becomes "tensile_strength_N" before any cut.
  std::string base;
  for (char c : name) {
    if (IsNameCharacter(static_cast<unsigned char>(c))) {
      base += c;
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  // Also covers a name with no usable character at all, which becomes "X". It comes before the cut
  // so that the added letter counts towards the length.
  if (base.empty() || !std::isalpha(static_cast<unsigned char>(base[0]))) base.insert(0, "X");
  if (base.size() > kMaxVariableNameLength) base.resize(kMaxVariableNameLength);
  std::string suggested = base;
  for (int k = 2; !sheet.ColumnsNamed(suggested).empty() && k < 1000; ++k) {
    const std::string digits = std::to_string(k);
    // Shortens the base, not the number, so the result stays within the limit: "load" is followed
    // by "load2", then "load3".
    suggested = base.substr(0, kMaxVariableNameLength - digits.size()) + digits;
  }
  return suggested;
}

// "columns 2 and 5 are both named ..." for a name that several columns bear.
std::string RepeatedName(const Worksheet& sheet, const std::vector<int>& columns) {
  std::string list;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // Columns 1, 4 and 6 give "2, 5 and 7": a comma before each but the last, and numbers counted
    // from 1.
    if (k > 0) list += k + 1 < columns.size() ? ", " : " and ";
    list += std::to_string(columns[k] + 1);
  }
  return "columns " + list + (columns.size() == 2 ? " are both named " : " are all named ") +
         csv::Quoted(sheet.column(columns[0]).name) +
         " (letter case does not tell names apart), so that the name does not tell which is meant";
}

}  // namespace

std::string ColumnWithName(const Worksheet& sheet, int column) {
  return csv::ColumnText(static_cast<std::size_t>(column), sheet.column(column).name);
}

ColumnNameFault CheckUsedColumnName(const Worksheet& sheet, const std::string& name) {
  ColumnNameFault fault;
  if (NormaliseName(name).empty()) return fault;
  const std::vector<int> bearers = sheet.ColumnsNamed(name);
  if (bearers.empty()) return fault;
  // Set before the form is checked, so the caller learns the column even when nothing is wrong
  // with it.
  fault.column = bearers[0];
  if (bearers.size() > 1) {
    fault.why = RepeatedName(sheet, bearers);
    return fault;
  }
  // The rules are applied to the name the worksheet holds, which may differ from the one asked
  // for, for example in letter case.
  const std::string& held = sheet.column(bearers[0]).name;
  if (IsWellFormedName(held)) return fault;
  fault.why = RuleBroken(held) + "; " + kRules;
  fault.suggested = SuggestedName(held, sheet);
  return fault;
}

std::string RenameColumn(Worksheet& sheet, const std::string& from, const std::string& to) {
  const std::vector<int> bearers = sheet.ColumnsNamed(from);
  if (bearers.empty()) return "no column is named " + csv::Quoted(NormaliseName(from));
  if (bearers.size() > 1) return RepeatedName(sheet, bearers);
  const std::string target = NormaliseName(to);
  if (target.empty()) return "no new name is given for " + ColumnWithName(sheet, bearers[0]);
  if (!IsWellFormedName(target)) {
    return "the new name " + csv::Quoted(target) + " breaks the rules: " + RuleBroken(target) +
           "; " + kRules;
  }
  for (int other : sheet.ColumnsNamed(target)) {
    // The column itself may be among the bearers, as when only the letter case of its name
    // changes; that is no clash.
    if (other != bearers[0]) return ColumnWithName(sheet, other) + " is named so already";
  }
  if (!sheet.Rename(bearers[0], target)) return "the worksheet refused the name";
  return std::string();
}

}  // namespace host
