// The extension module statmods._statmods: the compiled part of the Python package.
#include <pybind11/pybind11.h>

#include "array_arguments.h"
#include "bindings.h"

PYBIND11_MODULE(_statmods, module) {
  module.doc() = "The compiled part of statmods: the library's computations over NumPy arrays.";
  BindFamilies(module);
  BindRoutines(module);
  BindNestedResults(module);
  BindNested(module);
  BindTextColumns(module);
  BindObjectTexts(module);
  BindHostSession(module);
  BindSampleSize(module);
  module.def(
      "scan_column",
      [](const DoubleArray& column) {
        ColumnScan scan;
        {
          pybind11::gil_scoped_release release;
          scan = ScanColumn(column.data(), ElementCount(column));
        }
        return pybind11::make_tuple(scan.nanCount, scan.firstMissingCode);
      },
      "(NaN count, first position of -32768 or -1) of a float64 column, in one pass.");
}
