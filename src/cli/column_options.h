// The worksheet's column names as the command line meets them: --rename OLD=NEW, and the check
// that each column the options name for the analysis can be used under its name (see
// host/column_names.h).
#pragma once

#include <string>
#include <vector>

namespace host {
class Worksheet;
}

namespace statmod_cli {

// A column that an option names for the analysis: "--response" and the name given.
struct UsedColumn {
  std::string option;
  std::string name;
};

// Renames the worksheet's columns as the values of --rename ask (each OLD=NEW), in the order
// given; the usage error of the first that cannot be done, empty when all were.
std::string RenameColumns(host::Worksheet& sheet, const std::vector<std::string>& renames);

// The usage error of the first column used that its name does not reach (a name that breaks the
// rules, with the --rename that mends it, or one that several columns bear); empty when each is
// reached. A name that no column bears is left to the analysis, which names it.
std::string CheckUsedColumns(const host::Worksheet& sheet, const std::vector<UsedColumn>& used);

}  // namespace statmod_cli
