/*
 * Turns numbers and flat element positions into text for error messages, and scans a column in
 * ranges whose partial results merge under a mutex.
 */
#include "array_arguments.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include "parallel_for.h"

std::string NumberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The longest shortest form of a double takes 24 characters, so the conversion cannot run out of
  // room.
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ElementName(const std::string& name, std::size_t index, const DoubleArray& array) {
  // An empty array also returns here, before an extent of 0 could reach the modulo below.
  if (array.size() <= 1) return name;
  // The flat position as one subscript per dimension, the last varying fastest.
  std::vector<std::size_t> subscripts(static_cast<std::size_t>(array.ndim()));
  for (pybind11::ssize_t d = array.ndim() - 1; d >= 0; --d) {
    const std::size_t extent = static_cast<std::size_t>(array.shape(d));
    // For shape (2, 3), index 5 gives 5 % 3 = 2, then 1 % 2 = 1: "[1, 2]".
    subscripts[static_cast<std::size_t>(d)] = index % extent;
    index /= extent;
  }
  std::string text = name + "[";
  for (std::size_t d = 0; d < subscripts.size(); ++d) {
    text += (d > 0 ? ", " : "") + std::to_string(subscripts[d]);
  }
  return text + "]";
}

ColumnScan ScanColumn(const double* values, std::size_t count) {
  std::mutex merge;
  ColumnScan scan;
  ParallelFor(count, [&](std::size_t first, std::size_t end) {
    ColumnScan part;
    for (std::size_t i = first; i < end; ++i) {
      const double v = values[i];
      part.nanCount += v != v ? 1 : 0;
      if (v == -32768.0 && part.firstMissingCode < 0)
        part.firstMissingCode = static_cast<long long>(i);
    }
    std::lock_guard<std::mutex> lock(merge);
    scan.nanCount += part.nanCount;
    // Ranges may merge in any order, so the smallest index wins, not the first to arrive.
    if (part.firstMissingCode >= 0 &&
        (scan.firstMissingCode < 0 || part.firstMissingCode < scan.firstMissingCode)) {
      scan.firstMissingCode = part.firstMissingCode;
    }
  });
  return scan;
}
