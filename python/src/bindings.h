// The parts of the extension module statmods._statmods, each adding its functions to the module.
#pragma once

#include <pybind11/pybind11.h>

// The distribution families: their table, and their values over arrays.
void BindFamilies(pybind11::module_& module);
// The distribution library's routines as functions over arrays.
void BindRoutines(pybind11::module_& module);
// The nested analysis of variance: its computation, from cases and from cell summaries.
void BindNested(pybind11::module_& module);
// The nested analysis's results value and its text outputs.
void BindNestedResults(pybind11::module_& module);
// Fixed-width text columns from codes and a table of texts.
void BindTextColumns(pybind11::module_& module);
// A module's outputs rendered by the reference host (the charts as SVG).
void BindHostSession(pybind11::module_& module);
// The sample size module: an instance's results and outputs from the caller's values.
void BindSampleSize(pybind11::module_& module);
// Object columns of str as codes and a table of texts.
void BindObjectTexts(pybind11::module_& module);
