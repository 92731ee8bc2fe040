// A column of Python str objects as codes and a table of its texts, as pandas factorises it but
// without hashing every text: a column read from a file or built from repeated values holds a
// few distinct objects many times over, so each part of the column, on a thread of its own and
// with the GIL released, numbers the distinct objects it holds by their addresses alone. Only
// those objects are then read, with the GIL held, each once: its text (equal texts of distinct
// objects get one code), or missing for None, NaN and the caller's missing singletons (pandas'
// NA). Anything else, a column of mostly distinct objects, or a column changed while it was read
// gives None, and the caller factorises it itself.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <Python.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bindings.h"

namespace py = pybind11;

namespace {

// At least this many elements per thread.
constexpr std::size_t kObjectsPerThread = 1 << 18;
constexpr std::size_t kMostThreads = 16;
// Distinct objects a part may hold before the column counts as mostly distinct.
constexpr std::size_t kMostDistinctPerPart = 1 << 16;

// Distinct addresses of one part of the column, numbered in the order they first appear.
class AddressTable {
 public:
  AddressTable() : slots_(1024, 0), ids_(1024, 0) {}

  // The address's number, a new one for an address not seen before; -1 when the part holds more
  // than kMostDistinctPerPart distinct addresses.
  std::int32_t IdOf(std::uintptr_t address, std::size_t row) {
    std::size_t slot = SlotOf(address);
    while (slots_[slot] != 0) {
      if (slots_[slot] == address) return ids_[slot];
      slot = (slot + 1) & (slots_.size() - 1);
    }
    if (firstRows_.size() >= kMostDistinctPerPart) return -1;
    const std::int32_t id = static_cast<std::int32_t>(firstRows_.size());
    slots_[slot] = address;
    ids_[slot] = id;
    firstRows_.push_back(row);
    addresses_.push_back(address);
    if (2 * firstRows_.size() > slots_.size()) Grow();
    return id;
  }

  // The row of each numbered address's first appearance, by number.
  const std::vector<std::size_t>& firstRows() const { return firstRows_; }
  // Each numbered address, by number.
  const std::vector<std::uintptr_t>& addresses() const { return addresses_; }

 private:
  std::size_t SlotOf(std::uintptr_t address) const {
    // Objects are aligned to 16 bytes; Fibonacci hashing spreads the rest.
    const std::uint64_t mixed = static_cast<std::uint64_t>(address >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
  }

  void Grow() {
    std::vector<std::uintptr_t> oldSlots(slots_.size() * 2, 0);
    std::vector<std::int32_t> oldIds(ids_.size() * 2, 0);
    oldSlots.swap(slots_);
    oldIds.swap(ids_);
    for (std::size_t s = 0; s < oldSlots.size(); ++s) {
      if (oldSlots[s] == 0) continue;
      std::size_t slot = SlotOf(oldSlots[s]);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = oldSlots[s];
      ids_[slot] = oldIds[s];
    }
  }

  std::vector<std::uintptr_t> slots_;  // 0: empty (no object is at address 0)
  std::vector<std::int32_t> ids_;
  std::vector<std::size_t> firstRows_;
  std::vector<std::uintptr_t> addresses_;
};

struct Part {
  std::size_t first = 0;
  std::size_t end = 0;
  AddressTable addresses;
  bool overflowed = false;
  std::vector<std::int32_t> codeOfId;  // the column's code of each numbered address
};

std::vector<Part> PartsOf(std::size_t count) {
  const std::size_t hardware = std::max<std::size_t>(
      1, std::min<std::size_t>(kMostThreads, std::thread::hardware_concurrency()));
  const std::size_t parts = std::max<std::size_t>(1, std::min(hardware, count / kObjectsPerThread));
  const std::size_t step = (count + parts - 1) / parts;
  std::vector<Part> out(parts);
  for (std::size_t p = 0; p < parts; ++p) {
    out[p].first = std::min(count, p * step);
    out[p].end = std::min(count, (p + 1) * step);
  }
  return out;
}

template <typename Body>
void ForEachPart(std::vector<Part>& parts, const Body& body) {
  std::vector<std::thread> workers;
  for (std::size_t p = 1; p < parts.size(); ++p) workers.emplace_back([&, p] { body(parts[p]); });
  body(parts[0]);
  for (std::thread& worker : workers) worker.join();
}

bool IsMissing(PyObject* object, const std::vector<PyObject*>& missing) {
  if (object == Py_None) return true;
  if (std::find(missing.begin(), missing.end(), object) != missing.end()) return true;
  return PyFloat_Check(object) && std::isnan(PyFloat_AS_DOUBLE(object));
}

py::object FactoriseObjects(const py::array& column, const py::tuple& missingObjects) {
  if (column.dtype().kind() != 'O' || column.ndim() != 1 ||
      !(column.flags() & py::array::c_style)) {
    throw py::value_error("column: a contiguous one-dimensional array of objects expected");
  }
  const std::size_t count = static_cast<std::size_t>(column.size());
  PyObject* const* objects = static_cast<PyObject* const*>(column.data());
  std::vector<PyObject*> missing;
  for (const py::handle& object : missingObjects) missing.push_back(object.ptr());

  std::vector<Part> parts = PartsOf(count);
  // Each row's number of its object within its part, then its code in place of that.
  py::array_t<std::int32_t> codes(static_cast<py::ssize_t>(count));
  std::int32_t* ids = codes.mutable_data();
  {
    // The addresses alone are read here, never the objects; the array holds them alive.
    py::gil_scoped_release release;
    ForEachPart(parts, [&](Part& part) {
      std::uintptr_t last = 0;
      std::int32_t lastId = 0;
      for (std::size_t i = part.first; i < part.end; ++i) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(objects[i]);
        if (address != last) {
          if (address == 0) {  // an element never set: none of the texts
            part.overflowed = true;
            return;
          }
          lastId = part.addresses.IdOf(address, i);
          if (lastId < 0) {
            part.overflowed = true;
            return;
          }
          last = address;
        }
        ids[i] = lastId;
      }
    });
  }

  // Each distinct object read once, the GIL held, from its first row (where it must still be).
  constexpr std::int32_t kMissingCode = -1;
  std::unordered_map<std::string_view, std::int32_t> codeOfText;
  py::list texts;
  for (Part& part : parts) {
    if (part.overflowed) return py::none();
    const std::vector<std::size_t>& firstRows = part.addresses.firstRows();
    part.codeOfId.resize(firstRows.size());
    for (std::size_t id = 0; id < firstRows.size(); ++id) {
      PyObject* object = objects[firstRows[id]];
      if (reinterpret_cast<std::uintptr_t>(object) != part.addresses.addresses()[id]) {
        return py::none();
      }
      if (IsMissing(object, missing)) {
        part.codeOfId[id] = kMissingCode;
        continue;
      }
      if (!PyUnicode_Check(object)) return py::none();
      Py_ssize_t size = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(object, &size);
      if (utf8 == nullptr) {
        PyErr_Clear();
        return py::none();
      }
      // The view stays valid: the str object keeps its UTF-8 form, and the array the object.
      const std::string_view text(utf8, static_cast<std::size_t>(size));
      auto [entry, added] = codeOfText.emplace(text, static_cast<std::int32_t>(codeOfText.size()));
      if (added) texts.append(py::bytes(utf8, static_cast<std::size_t>(size)));
      part.codeOfId[id] = entry->second;
    }
  }

  {
    py::gil_scoped_release release;
    ForEachPart(parts, [&](Part& part) {
      const std::int32_t* codeOfId = part.codeOfId.data();
      for (std::size_t i = part.first; i < part.end; ++i) ids[i] = codeOfId[ids[i]];
    });
  }
  return py::make_tuple(codes, texts);
}

}  // namespace

void BindObjectTexts(py::module_& module) {
  module.def("factorise_objects", &FactoriseObjects, py::arg("column"), py::arg("missing"),
             "(codes, texts) of an object column of str: int32 codes (-1 for None, NaN or one of "
             "`missing`) into the texts as UTF-8 bytes, in order of appearance; None where the "
             "column holds anything else or mostly distinct objects.");
}
