// The extension module statmods._statmods: the compiled part of the Python package.
#include <pybind11/pybind11.h>

#include "bindings.h"

PYBIND11_MODULE(_statmods, module) {
  module.doc() = "The compiled part of statmods: the library's computations over NumPy arrays.";
  BindFamilies(module);
  BindRoutines(module);
}
