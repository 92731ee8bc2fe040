// Arrays as the binding's loops take them: contiguous doubles, read in place where the caller's
// array already is one (no copy), and the refusal of an argument by name.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

using DoubleArray = pybind11::array_t<double, pybind11::array::c_style>;

// A new array of the shape of `like`.
inline DoubleArray ArrayShapedAs(const DoubleArray& like) {
  std::vector<pybind11::ssize_t> shape(like.shape(), like.shape() + like.ndim());
  return DoubleArray(shape);
}

// The number of elements of an array.
inline std::size_t ElementCount(const DoubleArray& array) {
  return static_cast<std::size_t>(array.size());
}

// A number as an error message shows it: as Python's repr would, in its shortest exact form.
std::string NumberText(double value);

// "name[i, j]" for the element at flat position `index` of an array argument of the shape of
// `array`, or "name" for an array of one element.
std::string ElementName(const std::string& name, std::size_t index, const DoubleArray& array);

// What a numeric column holds that the library cannot take as it is: how many NaNs (missing
// values, which the library writes as -32768), and the first element that is -32768 itself (the
// library would take it for a missing value), or -1.
struct ColumnScan {
  std::size_t nanCount = 0;
  long long firstMissingCode = -1;
};
ColumnScan ScanColumn(const double* values, std::size_t count);
