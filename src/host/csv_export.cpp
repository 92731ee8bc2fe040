#include "host/csv_export.h"

#include <cstdio>
#include <fstream>

#include "common/missing_value.h"

namespace host {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Field(const std::string& text, bool quoteEmpty) {
  const bool quote = (text.empty() && quoteEmpty) ||
                     text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string WorksheetCsvText(const Worksheet& sheet) {
  const int columns = sheet.columnCount();
  // In a one-column file an empty line would be no row at all: its missing values are quoted.
  const bool quoteEmpty = columns == 1;
  std::string text;
  // A column renamed for the run is saved under its file's name.
  for (int c = 0; c < columns; ++c) {
    text += (c > 0 ? "," : "") + Field(sheet.column(c).fileName, columns == 1);
  }
  text += "\n";
  for (int row = 0; row < sheet.rowCount(); ++row) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) text += ",";
      // TextAt gives a numeric cell's shortest exact form and the empty text when it is missing.
      text += Field(sheet.TextAt(c, row), quoteEmpty);
    }
    text += "\n";
  }
  return text;
}

bool SaveWorksheetCsv(const Worksheet& sheet, const std::string& path, std::string& error) {
  const std::string temporary = path + ".statmod-part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << WorksheetCsvText(sheet);
    file.close();
    if (!file) {
      std::remove(temporary.c_str());
      error = "cannot write " + path;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace host
