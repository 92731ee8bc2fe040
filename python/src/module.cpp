// The extension module statmods._statmods: the compiled part of the Python package.
#include <pybind11/pybind11.h>

#include "array_arguments.h"
#include "bindings.h"
#include "library_lock.h"
#include "plugin/entries.h"
#include "plugin/library_state.h"

PYBIND11_MODULE(_statmods, module) {
  module.doc() = "The compiled part of statmods: the library's computations over NumPy arrays.";
  BindFamilies(module);
  BindRoutines(module);
  // Registers the NestedResults class with pybind11. The functions of BindNested put such a value
  // into the tuple they return, and that conversion fails at call time for a class never
  // registered.
  BindNestedResults(module);
  BindNested(module);
  BindTextColumns(module);
  BindObjectTexts(module);
  BindHostSession(module);
  BindSampleSize(module);
  module.def(
      "scan_column",
      [](const DoubleArray& column) {
        // Declared outside the inner scope so that it outlives it: the tuple below is a Python
        // object and may be built only once the GIL is held again.
        ColumnScan scan;
        {
          pybind11::gil_scoped_release release;
          scan = ScanColumn(column.data(), ElementCount(column));
        }
        return pybind11::make_tuple(scan.nanCount, scan.firstMissingCode);
      },
      "(NaN count, first position of -32768 or -1) of a float64 column, in one pass.");
  module.def(
      "set_thread_count",
      [](int count) {
        // Waits with the GIL still held. The wait ends because LibraryScope gives up the mutex
        // before it takes the GIL back.
        std::lock_guard<std::mutex> library(LibraryMutex());
        StatmodsSetThreadCount(count);
      },
      pybind11::arg("count"),
      "The threads the library's computations use; 0 for one per processor the process may use.");
  module.def(
      "thread_count",
      [] {
        std::lock_guard<std::mutex> library(LibraryMutex());
        return LibraryThreadCount();
      },
      "The threads the library's computations use.");
}
