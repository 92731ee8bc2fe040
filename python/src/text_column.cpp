// Text columns for the computations, from codes and a table of texts (what pandas keeps of a
// categorical column, or factorises an object column into), in one pass with the GIL released:
// each case's text copied at a fixed width (a negative code, missing, as the blank text), or each
// case's rank among the texts as a number (which the analysis ranks as it would the texts, and
// faster), whose levels are then named by their texts (nested_results_binding.cpp).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bindings.h"
#include "common/missing_value.h"
#include "parallel_for.h"

namespace py = pybind11;

namespace {

template <typename Code>
void CopyTexts(const Code* codes, std::size_t count, const char* table, std::size_t tableSize,
               std::size_t width, char* out) {
  ParallelFor(count, [=](std::size_t first, std::size_t end) {
    char* text = out + first * width;
    for (std::size_t i = first; i < end; ++i, text += width) {
      const Code code = codes[i];
      if (code < 0 || static_cast<std::size_t>(code) >= tableSize) {
        std::memset(text, 0, width);
      } else {
        std::memcpy(text, table + static_cast<std::size_t>(code) * width, width);
      }
    }
  });
}

py::array TextsFromCodes(const py::array& codes, const py::array& table) {
  if (table.dtype().kind() != 'S' || table.ndim() != 1 || !(table.flags() & py::array::c_style)) {
    throw py::value_error("table: a contiguous array of bytes strings expected");
  }
  if (codes.dtype().kind() != 'i' || codes.ndim() != 1 || !(codes.flags() & py::array::c_style)) {
    throw py::value_error("codes: a contiguous array of integers expected");
  }
  const std::size_t width = static_cast<std::size_t>(table.itemsize());
  const std::size_t count = static_cast<std::size_t>(codes.size());
  const std::size_t tableSize = static_cast<std::size_t>(table.size());
  py::array texts(table.dtype(), std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)});
  const char* from = static_cast<const char*>(table.data());
  char* out = static_cast<char*>(texts.mutable_data());
  const void* in = codes.data();
  const py::ssize_t codeSize = codes.itemsize();
  {
    py::gil_scoped_release release;
    if (codeSize == 1)
      CopyTexts(static_cast<const std::int8_t*>(in), count, from, tableSize, width, out);
    if (codeSize == 2)
      CopyTexts(static_cast<const std::int16_t*>(in), count, from, tableSize, width, out);
    if (codeSize == 4)
      CopyTexts(static_cast<const std::int32_t*>(in), count, from, tableSize, width, out);
    if (codeSize == 8)
      CopyTexts(static_cast<const std::int64_t*>(in), count, from, tableSize, width, out);
  }
  return texts;
}

template <typename Code>
void CopyRanks(const Code* codes, std::size_t count, const double* ranks, std::size_t rankCount,
               double* out) {
  ParallelFor(count, [=](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      const Code code = codes[i];
      out[i] = code < 0 || static_cast<std::size_t>(code) >= rankCount
                   ? kMissingValue
                   : ranks[static_cast<std::size_t>(code)];
    }
  });
}

// ranks[code] for each code, the library's missing value for a negative code.
py::array_t<double> RanksFromCodes(const py::array& codes, const py::array_t<double>& ranks) {
  if (codes.dtype().kind() != 'i' || codes.ndim() != 1 || !(codes.flags() & py::array::c_style)) {
    throw py::value_error("codes: a contiguous array of integers expected");
  }
  const std::size_t count = static_cast<std::size_t>(codes.size());
  py::array_t<double> out(static_cast<py::ssize_t>(count));
  const double* table = ranks.data();
  const std::size_t rankCount = static_cast<std::size_t>(ranks.size());
  double* values = out.mutable_data();
  const void* in = codes.data();
  const py::ssize_t codeSize = codes.itemsize();
  {
    py::gil_scoped_release release;
    if (codeSize == 1)
      CopyRanks(static_cast<const std::int8_t*>(in), count, table, rankCount, values);
    if (codeSize == 2)
      CopyRanks(static_cast<const std::int16_t*>(in), count, table, rankCount, values);
    if (codeSize == 4)
      CopyRanks(static_cast<const std::int32_t*>(in), count, table, rankCount, values);
    if (codeSize == 8)
      CopyRanks(static_cast<const std::int64_t*>(in), count, table, rankCount, values);
  }
  return out;
}

}  // namespace

void BindTextColumns(py::module_& module) {
  module.def("ranks_from_codes", &RanksFromCodes, py::arg("codes"), py::arg("ranks"),
             "ranks[code] for each code, the library's missing value for a negative code: a "
             "numeric column whose values order as the codes' texts do.");
  module.def("texts_from_codes", &TextsFromCodes, py::arg("codes"), py::arg("table"),
             "table[code] for each code, blank for a negative code: a fixed-width text column.");
}
