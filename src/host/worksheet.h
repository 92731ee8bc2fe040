// The reference host's worksheet: named columns of equal length, numeric or text, each held in a
// movable block as the library reads host data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory_blocks.h"

namespace host {

struct WorksheetColumn {
  std::string name;
  char kind = 'N';  // 'N': one double per row (-32768 = missing); 'C': textWidth bytes per row
  platform::BlockHandle data = 0;
  int textWidth = 0;  // bytes per row of a text column, values zero-padded
};

class Worksheet {
 public:
  Worksheet() = default;
  ~Worksheet();
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  int rowCount() const { return rows_; }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  const WorksheetColumn& column(int index) const { return columns_[index]; }
  // Index of the column with that name (without regard to letter case), -1 when none.
  int Find(const std::string& name) const;

  // Appending columns. The first column fixes the row count; later ones must match it.
  // Return false (nothing changed) for a name the host cannot hold, a repeated name, a wrong
  // length or a failed allocation.
  bool AddNumericColumn(const std::string& name, const std::vector<double>& values);
  bool AddTextColumn(const std::string& name, const std::vector<std::string>& values);

  // Column services used by the library's stored results (1-based column numbers).
  int AppendEmptyNumericColumn(const std::string& name);
  bool MakeNumeric(int column);
  bool Clear(int column);
  // Sets one cell from its text (a number, or blank for missing); grows the column as needed.
  bool SetCellText(int column, int row, const std::string& text);
  bool SetLength(int column, int rows);

  double NumberAt(int column, int row) const;
  std::string TextAt(int column, int row) const;

  void Clear();

 private:
  std::vector<WorksheetColumn> columns_;
  int rows_ = 0;
};

}  // namespace host
