// The nested analysis of variance for Python: the module's computation over the caller's arrays
// (read in place, never copied here) and its results value, whose fields Python reads as NumPy
// arrays.
//
// The per-case results (included flags, level codes, sorted order, residuals) are written by the
// computation straight into NumPy arrays that Python allocated, as the record adapter has it
// write them into the record's blocks. The GIL is released while the analysis runs. A status
// other than 0 comes back in the results, for Python to refuse the data with its message.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "array_arguments.h"
#include "bindings.h"
#include "common/resource_strings.h"
#include "library_lock.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/nested_cells.h"
#include "modules/nested/nested_setup_dialog.h"
#include "plugin/library_state.h"

namespace py = pybind11;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T>
using Array = py::array_t<T, py::array::c_style>;

// One factor as Python hands it over: numbers (float64, missing as the library's missing
// value), or texts of a fixed width (a NumPy array of bytes strings, zero-padded, blank for
// missing).
FactorValues FactorValuesOf(const py::array& values, std::size_t caseCount, std::size_t f) {
  const std::string name = "factors[" + std::to_string(f) + "]";
  if (static_cast<std::size_t>(values.size()) != caseCount || values.ndim() != 1) {
    throw py::value_error(name + ": not one value per case");
  }
  if (!(values.flags() & py::array::c_style)) throw py::value_error(name + ": not contiguous");
  FactorValues factor;
  const char kind = values.dtype().kind();
  if (kind == 'f' && values.itemsize() == sizeof(double)) {
    factor.kind = 'N';
    factor.numbers = static_cast<const double*>(values.data());
  } else if (kind == 'S') {
    factor.kind = 'C';
    factor.textWidth = static_cast<int>(values.itemsize());
    factor.texts = static_cast<const char*>(values.data());
  } else {
    throw py::value_error(name + ": float64 numbers or bytes strings expected");
  }
  return factor;
}

// The results value and the per-case arrays the computation filled.
struct NestedCall {
  NestedResults results;
  Array<std::int32_t> included;
  std::vector<Array<std::uint16_t>> levelCodes;
  Array<std::int32_t> sortOrder;
  Array<double> residuals;
};

NestedCall Analyse(const Array<double>& response, const std::vector<py::array>& factors,
                   unsigned threads) {
  const std::size_t n = static_cast<std::size_t>(response.size());
  if (response.ndim() != 1) throw py::value_error("response: one value per case expected");
  if (factors.empty()) throw py::value_error("factors: at least one factor is needed");
  if (factors.size() > static_cast<std::size_t>(NestedSetUpDialog::kMaxFactors)) {
    throw py::value_error("factors: at most " + std::to_string(NestedSetUpDialog::kMaxFactors) +
                          " factors, got " + std::to_string(factors.size()));
  }
  // The sorted order holds case numbers as 32-bit ints.
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw py::value_error("data: at most 2147483647 cases");
  }
  NestedInput input;
  input.caseCount = n;
  input.response = response.data();
  for (std::size_t f = 0; f < factors.size(); ++f) {
    input.factors.push_back(FactorValuesOf(factors[f], n, f));
  }
  NestedCall call;
  const auto size = static_cast<py::ssize_t>(n);
  call.included = Array<std::int32_t>(size);
  call.sortOrder = Array<std::int32_t>(size);
  call.residuals = Array<double>(size);
  NestedCaseArrays cases;
  cases.included = call.included.mutable_data();
  cases.sortOrder = call.sortOrder.mutable_data();
  cases.residuals = call.residuals.mutable_data();
  for (std::size_t f = 0; f < factors.size(); ++f) {
    call.levelCodes.emplace_back(size);
    cases.levelCodes.push_back(call.levelCodes.back().mutable_data());
  }
  {
    LibraryScope library;
    input.threads = threads > 0 ? threads : LibraryThreadCount();
    call.results = ComputeNestedAnalysis(input, cases);
    // A case left out has no residual: NaN, not the library's missing value.
    double* residuals = cases.residuals;
    for (std::size_t i = 0; i < n; ++i) {
      if (cases.included[i] == 0) residuals[i] = kNaN;
    }
  }
  return call;
}

// The analysis from cell summaries: per cell its factor values, its count of cases, their mean
// and their sum of squares about it (missing as the library's code). A cell that cannot be used
// is refused with its row and its fault. The per-cell arrays (included flags, level codes and
// sorted order of the cells) are kept; there are no residuals.
NestedCall AnalyseCells(const std::vector<py::array>& factors, const Array<double>& counts,
                        const Array<double>& means, const Array<double>& sumsOfSquares,
                        const std::vector<std::string>& factorNames) {
  const std::size_t n = static_cast<std::size_t>(counts.size());
  if (static_cast<std::size_t>(means.size()) != n ||
      static_cast<std::size_t>(sumsOfSquares.size()) != n) {
    throw py::value_error("cells: the counts, means and sums of squares differ in length");
  }
  if (factors.empty()) throw py::value_error("factors: at least one factor is needed");
  if (factors.size() > static_cast<std::size_t>(NestedSetUpDialog::kMaxFactors)) {
    throw py::value_error("factors: at most " + std::to_string(NestedSetUpDialog::kMaxFactors) +
                          " factors, got " + std::to_string(factors.size()));
  }
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw py::value_error("cells: at most 2147483647 cells");
  }
  NestedCellsInput input;
  input.cellCount = n;
  input.counts = counts.data();
  input.means = means.data();
  input.sumsOfSquares = sumsOfSquares.data();
  for (std::size_t f = 0; f < factors.size(); ++f) {
    input.factors.push_back(FactorValuesOf(factors[f], n, f));
  }
  NestedCall call;
  const auto size = static_cast<py::ssize_t>(n);
  call.included = Array<std::int32_t>(size);
  call.sortOrder = Array<std::int32_t>(size);
  NestedCaseArrays cells;
  cells.included = call.included.mutable_data();
  cells.sortOrder = call.sortOrder.mutable_data();
  for (std::size_t f = 0; f < factors.size(); ++f) {
    call.levelCodes.emplace_back(size);
    cells.levelCodes.push_back(call.levelCodes.back().mutable_data());
  }
  CellCheck check;
  {
    LibraryScope library;
    check = CheckNestedCells(input, kMaxExactCellCases);
    if (check.fault == CellFault::kNone) {
      call.results = ComputeNestedAnalysisFromCells(input, cells, kMaxExactCellCases);
    }
  }
  if (check.fault != CellFault::kNone) {
    std::string where = "cells: row " + std::to_string(check.cell);
    if (check.fault == CellFault::kMissingFactor && check.factor >= 0 &&
        static_cast<std::size_t>(check.factor) < factorNames.size()) {
      where += " (factor " + factorNames[static_cast<std::size_t>(check.factor)] + ")";
    }
    throw py::value_error(where + ": " + CellFaultText(check.fault));
  }
  return call;
}

}  // namespace

void BindNested(py::module_& module) {
  module.def(
      "nested_analysis",
      [](const Array<double>& response, const std::vector<py::array>& factors, unsigned threads,
         const std::string& responseName, const std::vector<std::string>& factorNames) {
        NestedCall call = Analyse(response, factors, threads);
        call.results.response = responseName;
        call.results.factors = factorNames;
        py::dict cases;
        cases["included"] = call.included;
        cases["level_codes"] = call.levelCodes;
        cases["sort_order"] = call.sortOrder;
        cases["residuals"] = call.residuals;
        return py::make_tuple(std::move(call.results), cases);
      },
      py::arg("response"), py::arg("factors"), py::arg("threads"), py::arg("response_name"),
      py::arg("factor_names"),
      "The nested analysis of the cases: (results, per-case arrays). The response is float64 "
      "with the library's missing value -32768 for a missing case; each factor float64 numbers "
      "or fixed-width bytes strings (blank for missing). The per-case work is shared among "
      "`threads` threads, 0 for the library's count (one per processor the process may use).");

  module.def(
      "nested_cells_analysis",
      [](const std::vector<py::array>& factors, const Array<double>& counts,
         const Array<double>& means, const Array<double>& sumsOfSquares,
         const std::vector<std::string>& factorNames, const std::string& responseName) {
        NestedCall call = AnalyseCells(factors, counts, means, sumsOfSquares, factorNames);
        call.results.response = responseName;
        call.results.factors = factorNames;
        py::dict cells;
        cells["included"] = call.included;
        cells["level_codes"] = call.levelCodes;
        cells["sort_order"] = call.sortOrder;
        return py::make_tuple(std::move(call.results), cells);
      },
      py::arg("factors"), py::arg("counts"), py::arg("means"), py::arg("sums_of_squares"),
      py::arg("factor_names"), py::arg("response_name"),
      "The nested analysis from cell summaries: (results, per-cell arrays). Counts, means and "
      "sums of squares are float64 with the library's missing value -32768 where one is not "
      "given; a cell at fault is refused with its row.");
}
