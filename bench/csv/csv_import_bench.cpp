// Time of the CSV import alone (ImportCsvFile into the reference host's worksheet) on a file, by
// the number of threads that read it: the least of several runs each.
// Usage: csv_import_bench FILE [RUNS] [MOST_THREADS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/csv_mapping.h"
#include "host/csv_reader.h"
#include "host/worksheet.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: csv_import_bench FILE [RUNS] [MOST_THREADS]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  unsigned most = std::max(1u, std::thread::hardware_concurrency());
  if (argc > 3) most = static_cast<unsigned>(std::max(1, std::atoi(argv[3])));
  for (unsigned threads = 1; threads <= most;
       threads = threads < most && threads * 2 > most ? most : threads * 2) {
    double best = 1e300;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
      host::Worksheet sheet;
      const auto start = std::chrono::steady_clock::now();
      host::csv::MappedFile file;
      std::string reason;
      if (!file.Open(path, &reason)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
        return 1;
      }
      host::csv::ReadOptions options;
      options.threads = threads;
      host::CsvImportResult result = host::csv::ReadCsv(file.data(), file.size(), true, path + ": ",
                                                        host::CsvFormat(), sheet, options);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
      }
      best = std::min(best, seconds);
      rows = sheet.rowCount();
    }
    std::printf("%2u threads: %.3f s for %d rows\n", threads, best, rows);
    if (threads == most) break;
  }
  return 0;
}
