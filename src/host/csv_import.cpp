#include "host/csv_import.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/csv_mapping.h"
#include "host/csv_messages.h"
#include "host/csv_reader.h"
#include "host/csv_source.h"

namespace host {
namespace {

CsvImportResult Refuse(std::string message) {
  CsvImportResult result;
  result.message = std::move(message);
  return result;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads all of a file that can be read once only (a pipe or a device) into bytes.
bool ReadAll(const std::string& path, std::string& bytes, std::string* error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    *error = "cannot open " + csv::Quoted(path) + ": " + std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) {
      if (std::ferror(file.get())) {
        *error = "cannot read " + csv::Quoted(path) + ": " + std::strerror(errno);
        return false;
      }
      return true;
    }
  }
}

}  // namespace

std::string CheckCsvFormat(const CsvFormat& format) {
  const unsigned char c = static_cast<unsigned char>(format.separator);
  if (c != '\t' && (!std::ispunct(c) || std::strchr("\"._+-", c) != nullptr)) {
    return "the separator must be a tab or a punctuation mark other than '\"', '.', '+', '-' "
           "and '_'";
  }
  if (format.decimalComma && c == ',') return "a decimal comma needs a separator other than ','";
  return std::string();
}

CsvImportResult ImportCsvText(std::string_view text, Worksheet& sheet, const CsvFormat& format,
                              unsigned threads) {
  csv::ReadOptions options;
  options.threads = threads;
  return csv::ReadCsv(text.data(), text.size(), false, std::string(), format, sheet, options);
}

CsvImportResult ImportCsvFile(const std::string& path, Worksheet& sheet, const CsvFormat& format,
                              unsigned threads) {
  csv::ReadOptions options;
  options.threads = threads;
  sheet.Clear();
  std::error_code code;
  std::filesystem::file_status status = std::filesystem::status(path, code);
  if (code) return Refuse("cannot open " + csv::Quoted(path) + ": " + code.message());
  if (std::filesystem::is_directory(status)) {
    return Refuse("cannot read " + csv::Quoted(path) + ": it is a directory");
  }
  // The text stays with the worksheet that was read from it (csv_source.h).
  if (std::filesystem::is_regular_file(status)) {
    auto file = std::make_shared<csv::MappedFile>();
    std::string reason;
    if (!file->Open(path, &reason))
      return Refuse("cannot open " + csv::Quoted(path) + ": " + reason);
    CsvImportResult result =
        csv::ReadCsv(file->data(), file->size(), true, path + ": ", format, sheet, options);
    if (result.ok) KeepCsvSource(sheet, file, file->data(), file->size(), true, format);
    return result;
  }
  // A pipe or a device can be read once only: keep its bytes and read them from memory.
  auto bytes = std::make_shared<std::string>();
  std::string error;
  if (!ReadAll(path, *bytes, &error)) return Refuse(error);
  CsvImportResult result =
      csv::ReadCsv(bytes->data(), bytes->size(), false, path + ": ", format, sheet, options);
  if (result.ok) KeepCsvSource(sheet, bytes, bytes->data(), bytes->size(), false, format);
  return result;
}

}  // namespace host
