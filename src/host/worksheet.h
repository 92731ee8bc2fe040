// The reference host's worksheet: named columns of equal length, numeric or text, each held in a
// movable block as the library reads host data.
//
// A column's name is the one its file gave it: any text, which another column's may repeat (a
// spreadsheet's headers). The library reaches a column by a name that follows the rules of
// IsWellFormedName and that no other column bears; the columns it adds must have such names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/memory_blocks.h"

namespace host {

// How the text of a cell reads: blank (empty or only spaces and tabs: a missing value), a finite
// decimal number such as "3", "-2.5", "+1e-3" or ".5" with optional blanks around it (one too
// small for a double, such as "1e-400", reads as 0 with its sign), a decimal number too large for
// a double ("1e309"), or anything else (text, "nan", "inf", hexadecimal).
enum class CellReading { kBlank, kNumber, kOutOfRange, kOther };
// Reads length bytes at text; on kNumber stores the number in *value.
CellReading ReadCell(const char* text, std::size_t length, double* value);

struct WorksheetColumn {
  std::string name;
  // The name it was made with (the one its file gave it), which a save writes: a column renamed
  // for a run keeps it.
  std::string fileName;
  char kind = 'N';  // 'N': one double per row (-32768 = missing); 'C': textWidth bytes per row
  platform::BlockHandle data = 0;
  int textWidth = 0;  // bytes per row of a text column, values zero-padded
  // A cell was set, the column cleared, shortened or made numeric since it was added: its cells
  // are no longer those of the worksheet's source.
  bool changed = false;
};

// What the worksheet's first columns were read from, kept by the reader (see csv_source.h) so
// that a save writes the cells the run did not change as they were read.
class WorksheetSource {
 public:
  virtual ~WorksheetSource() = default;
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
  // Index of the column that the name reaches (without regard to letter case or blanks around
  // it): the one column of that name, when the name follows the rules; -1 otherwise (no column,
  // several, or a name that breaks the rules).
  int Find(const std::string& name) const;
  // Indices of every column that bears the name, whatever its form, in order.
  std::vector<int> ColumnsNamed(const std::string& name) const;
  // Whether Find reaches the column by its name.
  bool IsReachable(int column) const;

  // Appending columns. The first column fixes the row count; later ones must match it.
  // Return false (nothing changed) for a name that breaks the rules or that a column bears, a
  // wrong length or a failed allocation.
  bool AddNumericColumn(const std::string& name, const std::vector<double>& values);
  bool AddTextColumn(const std::string& name, const std::vector<std::string>& values);
  // Appends a column read from a file, whose block the caller has filled: rows doubles for kind
  // 'N', rows times textWidth bytes for kind 'C'. The name is kept as given (blanks around it
  // removed), whatever its form. On success the worksheet owns the block; on refusal (a wrong
  // length or kind, or a block of another size) it stays the caller's.
  bool AdoptColumn(const std::string& name, char kind, platform::BlockHandle data, int textWidth,
                   int rows);
  // Gives a column (0-based) a new name, which must follow the rules and be borne by no other
  // column; false (nothing changed) otherwise. The column keeps its file's name for a save, and
  // no column added later takes that name.
  bool Rename(int column, const std::string& name);

  // Column services used by the library's stored results (1-based column numbers).
  int AppendEmptyNumericColumn(const std::string& name);
  bool MakeNumeric(int column);
  bool Clear(int column);
  // Sets one cell from its text (a number, or blank for missing); grows the column as needed.
  bool SetCellText(int column, int row, const std::string& text);
  bool SetLength(int column, int rows);

  // One cell by 0-based column index and 0-based row, as column(index): the number of a numeric
  // cell (of a text cell that reads as a number), the text of a text cell (of a numeric cell, its
  // shortest exact decimal form). A missing cell or a cell out of range gives kMissingValue and
  // "".
  double NumberAt(int column, int row) const;
  std::string TextAt(int column, int row) const;

  // The source of the columns read so far (the first ones), or null; Clear forgets it.
  void SetSource(std::shared_ptr<const WorksheetSource> source) { source_ = std::move(source); }
  const WorksheetSource* source() const { return source_.get(); }

  void Clear();

 private:
  // Appends a column, entering its name in the index.
  void Append(const WorksheetColumn& column);
  // Whether a column bears the name, or keeps it from its file.
  bool Bears(const std::string& name) const;
  // Enters column j's name in the index.
  void Index(int j);

  std::vector<WorksheetColumn> columns_;
  // Column index by name in lower case (kRepeatedName for a name that several columns bear), so
  // that a lookup (and the check of every new name against the others) takes the same time for
  // 100,000 columns as for 10.
  static constexpr int kRepeatedName = -2;
  std::unordered_map<std::string, int> index_;
  // The file's names of the columns renamed, in lower case.
  std::unordered_set<std::string> keptNames_;
  int rows_ = 0;
  std::shared_ptr<const WorksheetSource> source_;
};

}  // namespace host
