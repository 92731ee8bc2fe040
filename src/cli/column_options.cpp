#include "cli/column_options.h"

#include "host/column_names.h"
#include "host/worksheet.h"

namespace statmod_cli {
namespace {

// A text as the shell takes it back as one word: in single quotes, each quote inside written
// '\''.
std::string ShellWord(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

}  // namespace

std::string RenameColumns(host::Worksheet& sheet, const std::vector<std::string>& renames) {
  for (const std::string& rename : renames) {
    // The new name follows the rules and so holds no '=': the last one parts the two.
    const std::size_t equals = rename.rfind('=');
    if (equals == std::string::npos) {
      return "--rename " + ShellWord(rename) +
             ": give OLD=NEW, the column's name in the file and the name to use";
    }
    const std::string error =
        host::RenameColumn(sheet, rename.substr(0, equals), rename.substr(equals + 1));
    if (!error.empty()) return "--rename " + ShellWord(rename) + ": " + error;
  }
  return std::string();
}

std::string CheckUsedColumns(const host::Worksheet& sheet, const std::vector<UsedColumn>& used) {
  for (const UsedColumn& column : used) {
    const host::ColumnNameFault fault = host::CheckUsedColumnName(sheet, column.name);
    if (fault.why.empty()) continue;
    if (fault.suggested.empty()) {
      return column.option + ": " + fault.why + "; give one of them another name in the file";
    }
    return column.option + ": " + host::ColumnWithName(sheet, fault.column) + ": " + fault.why +
           "; give it another name for this run, for example with --rename " +
           ShellWord(sheet.column(fault.column).name + "=" + fault.suggested);
  }
  return std::string();
}

}  // namespace statmod_cli
