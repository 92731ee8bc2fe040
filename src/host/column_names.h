// The names of a worksheet's columns as an analysis meets them. A worksheet read from a file keeps
// every column under the name the file gives it, so that a spreadsheet's headers ("tensile
// strength (N)", "2nd_op", an empty one) do not stop the file being read; a column that an
// analysis uses must be reachable by its name (Worksheet::Find): a name that follows the rules of
// IsWellFormedName and that no other column bears. These routines say why a name is not, suggest
// one that is, and rename a column.
#pragma once

#include <string>

#include "host/worksheet.h"

namespace host {

// Why an analysis cannot use the column that bears `name`.
struct ColumnNameFault {
  // Empty when the name reaches one column, when no column bears it, and for an empty name
  // (which names no column to use).
  std::string why;
  int column = -1;  // the column (0-based) that bears the name, the first of several
  // A name for it that follows the rules and that no column bears; empty when the name is borne
  // by several columns (no rename tells them apart).
  std::string suggested;
};

ColumnNameFault CheckUsedColumnName(const Worksheet& sheet, const std::string& name);

// The column, its number counted from 1 and its name: `column 3 ("tensile strength")`.
std::string ColumnWithName(const Worksheet& sheet, int column);

// Gives the column that bears `from` (a name of any form) the name `to`; why not (no column or
// several bear `from`, `to` breaks the rules or is another column's), empty when done.
std::string RenameColumn(Worksheet& sheet, const std::string& from, const std::string& to);

}  // namespace host
