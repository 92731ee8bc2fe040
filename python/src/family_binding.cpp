// The twenty-two distribution families for Python: the family table as the distribution module
// has it (names, parameters, whether a family counts), with the parameters' names, meanings and
// ranges and the families' other names from the library's family catalog; and a member's
// density, distribution function, survival function, quantile and moments over arrays, computed
// by the module's own routines so that Python gets the values its reports print.
//
// Nothing here returns one of the library's markers: a value outside the support has the density
// 0, an argument of no value is refused with a ValueError naming it, and NaN (missing) stays NaN.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "array_arguments.h"
#include "bindings.h"
#include "common/resource_strings.h"
#include "library_lock.h"
#include "modules/distribution/distribution_values.h"
#include "point_ranges.h"
#include "stats/family_catalog.h"
#include "stats/markers.h"

namespace py = pybind11;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Evaluation { kDensity, kCdf, kSurvival, kQuantile };

Evaluation EvaluationNamed(const std::string& name) {
  if (name == "pdf") return Evaluation::kDensity;
  if (name == "cdf") return Evaluation::kCdf;
  if (name == "sf") return Evaluation::kSurvival;
  if (name == "ppf") return Evaluation::kQuantile;
  throw py::value_error("what: no evaluation " + name + " (pdf, cdf, sf or ppf)");
}

const FamilyChoiceEntry& EntryOf(int choice) {
  const FamilyChoiceEntry* entry = FindFamilyChoice(choice);
  if (entry == nullptr) {
    throw py::value_error("family: no family " + std::to_string(choice) + " (0 to " +
                          std::to_string(kFamilyChoiceCount - 1) + ")");
  }
  return *entry;
}

// A text as a Python name: lower case, every run of other characters than letters and digits
// one underscore ("Student t" is student_t, "chi-square" chi_square).
std::string Identifier(const std::string& text) {
  std::string name;
  bool gap = false;
  for (char ch : text) {
    const bool alphanumeric =
        (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!alphanumeric) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  return name;
}

std::string FamilyIdentifier(const FamilyChoiceEntry& entry) {
  return Identifier(LoadResString(entry.nameStringId));
}

// The label of parameter c in the module's parameter dialogs.
std::string ParameterLabel(const FamilyChoiceEntry& entry, int c) {
  return LoadResString(ParameterLabelOf(entry, c));
}

// The label of parameter c in Python form ("standard_deviation"), which a caller may also use.
std::string LabelIdentifier(const FamilyChoiceEntry& entry, int c) {
  return Identifier(ParameterLabel(entry, c));
}

// The name of parameter c in the library's family catalog ("sd", "df", "p").
std::string ParameterIdentifier(const FamilyChoiceEntry& entry, int c) {
  const FamilyInfo* info = FamilyInfoOf(entry.code);
  if (info == nullptr || c >= info->parameterCount) return LabelIdentifier(entry, c);
  return info->parameters[c].name;
}

// Why the module's parameter dialog would refuse value v as parameter c of the row, or "".
std::string FieldFault(const FamilyChoiceEntry& entry, const double* row, int c) {
  const ParameterField& field = entry.parameters[c];
  const double v = row[c];
  if (std::isnan(v)) return "is not a number";
  if (field.kind == ParameterKind::kWhole && v != std::floor(v)) return "is not a whole number";
  double minimum = field.minimum;
  std::string lowest = NumberText(field.minimum);
  if (field.afterPrevious && c > 0) {
    minimum = row[c - 1];
    lowest = ParameterIdentifier(entry, c - 1);
    if (field.strictlyAbove && !(v > minimum)) return "is not above " + lowest;
  }
  if (!(v >= minimum && v <= field.maximum)) {
    return "is outside its range (" + lowest + " to " + NumberText(field.maximum) + ")";
  }
  return "";
}

// Refuses a row that describes no member of the family, naming the parameter at fault;
// `subscript` follows each parameter's name ("[3]" for an element of arrays).
[[noreturn]] void RefuseRow(const FamilyChoiceEntry& entry, const double* row,
                            const std::string& subscript) {
  const std::string family = FamilyIdentifier(entry);
  for (int c = 0; c < entry.parameterCount; ++c) {
    const std::string fault = FieldFault(entry, row, c);
    if (!fault.empty()) {
      throw py::value_error(family + ": " + ParameterIdentifier(entry, c) + subscript + " = " +
                            NumberText(row[c]) + " " + fault);
    }
  }
  std::string text;
  for (int c = 0; c < entry.parameterCount; ++c) {
    text += (c > 0 ? ", " : "") + ParameterIdentifier(entry, c) + subscript + " = " +
            NumberText(row[c]);
  }
  throw py::value_error(family + ": " + text + " describe no member of the family");
}

// The member of the family with the given leading parameters, its derived entries prepared;
// false (the member left unprepared) for parameters that describe no member.
bool PrepareMember(const FamilyChoiceEntry& entry, const double* parameters,
                   DistributionMember* member) {
  for (int c = 0; c < entry.parameterCount; ++c) member->parameters[c] = parameters[c];
  if (!FamilyRowAdmissible(entry.code, member->parameters)) return false;
  PrepareFamilyParameters(entry.code, member->parameters, 1);
  return true;
}

// The member of the family with the given leading parameters, its derived entries prepared; a
// row that describes no member is refused, as the element at `index` of arrays shaped as
// `shape` where they are given.
DistributionMember MemberOf(const FamilyChoiceEntry& entry, const double* parameters,
                            const DoubleArray* shape = nullptr, std::size_t index = 0) {
  DistributionMember member;
  if (!PrepareMember(entry, parameters, &member)) {
    RefuseRow(entry, member.parameters, shape != nullptr ? ElementName("", index, *shape) : "");
  }
  return member;
}

// Reads the parameters of element i into row; true when they are those row held, bit for bit
// (0 and -0 are different rows: a member prepared from one need not give the other's values).
bool ReadRow(const std::vector<const double*>& columns, const std::vector<std::size_t>& steps,
             std::size_t i, double* row) {
  bool same = true;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const double v = columns[c][i * steps[c]];
    same = same && std::memcmp(&v, &row[c], sizeof v) == 0;
    row[c] = v;
  }
  return same;
}

// One value; NaN where the library has none (the caller refuses it).
double Evaluate(Evaluation what, const FamilyChoiceEntry& entry, const DistributionMember& member,
                double x) {
  if (std::isnan(x)) return x;
  switch (what) {
    case Evaluation::kDensity:
      return std::isinf(x) ? 0.0 : DensityAt(entry, member, x);
    case Evaluation::kCdf:
      if (std::isinf(x)) return x > 0 ? 1.0 : 0.0;
      break;
    case Evaluation::kSurvival:
      if (std::isinf(x)) return x > 0 ? 0.0 : 1.0;
      break;
    case Evaluation::kQuantile:
      if (!(x >= 0.0 && x <= 1.0)) return kNaN;
      break;
  }
  double value = 0.0;
  if (what == Evaluation::kCdf) value = CdfAt(entry, member, x);
  if (what == Evaluation::kSurvival) value = SurvivalAt(entry, member, x);
  if (what == Evaluation::kQuantile) {
    value = x > 0.0 && x < 1.0 ? QuantileAt(entry, member, x)
                               : FamilyQuantile(entry.code, 0, member.parameters, x);
    // At 0 and 1 the library marks the ends of an unbounded support.
    if (value == kMissingValue && (x == 0.0 || x == 1.0)) return x == 0.0 ? -kInfinity : kInfinity;
  }
  return IsMarker(value) ? kNaN : value;
}

const char* ArgumentName(Evaluation what) {
  return what == Evaluation::kQuantile ? "q" : "x";
}

[[noreturn]] void RefuseElement(Evaluation what, const FamilyChoiceEntry& entry,
                                const DoubleArray& x, std::size_t index) {
  const double value = x.data()[index];
  const std::string name = ElementName(ArgumentName(what), index, x);
  if (what == Evaluation::kQuantile && !(value >= 0.0 && value <= 1.0)) {
    throw py::value_error(FamilyIdentifier(entry) + ".ppf: " + name + " = " + NumberText(value) +
                          " is not a probability (0 to 1)");
  }
  throw py::value_error(FamilyIdentifier(entry) + ": no value at " + name + " = " +
                        NumberText(value));
}

// Refuses a member given another number of parameters than its family takes.
void CheckParameterCount(const FamilyChoiceEntry& entry, std::size_t given) {
  if (static_cast<int>(given) != entry.parameterCount) {
    throw py::value_error(FamilyIdentifier(entry) + ": takes " +
                          std::to_string(entry.parameterCount) + " parameters, got " +
                          std::to_string(given));
  }
}

// Values at every element of x for one member; the GIL is released while they are computed.
DoubleArray Values(int choice, const std::string& whatName, const DoubleArray& x,
                   const std::vector<double>& parameters) {
  const FamilyChoiceEntry& entry = EntryOf(choice);
  const Evaluation what = EvaluationNamed(whatName);
  CheckParameterCount(entry, parameters.size());
  DoubleArray result = ArrayShapedAs(x);
  const std::size_t n = ElementCount(x);
  const double* in = x.data();
  double* out = result.mutable_data();
  std::size_t refused = n;
  {
    LibraryScope library;
    const DistributionMember member = MemberOf(entry, parameters.data());
    refused = EvaluateInRanges(n, [&](std::size_t first, std::size_t end) {
      for (std::size_t i = first; i < end; ++i) {
        out[i] = Evaluate(what, entry, member, in[i]);
        if (std::isnan(out[i]) && !std::isnan(in[i])) return i;
      }
      return end;
    });
  }
  if (refused < n) {
    std::lock_guard<std::mutex> library(LibraryMutex());
    RefuseElement(what, entry, x, refused);
  }
  return result;
}

// Values at every element of x, the member's parameters given per element (arrays of x's size,
// as NumPy's broadcasting makes them, or of one value); a member is prepared once for each run of
// equal rows.
DoubleArray ValuesPerElement(int choice, const std::string& whatName, const DoubleArray& x,
                             const std::vector<DoubleArray>& parameters) {
  const FamilyChoiceEntry& entry = EntryOf(choice);
  const Evaluation what = EvaluationNamed(whatName);
  CheckParameterCount(entry, parameters.size());
  const std::size_t n = ElementCount(x);
  for (const DoubleArray& p : parameters) {
    if (ElementCount(p) != n && ElementCount(p) != 1) {
      throw py::value_error("parameters: not of the size of x, nor one value");
    }
  }
  DoubleArray result = ArrayShapedAs(x);
  double* out = result.mutable_data();
  // A parameter of one value holds for every element (step 0), without an array of n copies.
  std::vector<const double*> columns;
  std::vector<std::size_t> steps;
  for (const DoubleArray& p : parameters) {
    columns.push_back(p.data());
    steps.push_back(ElementCount(p) == 1 && n != 1 ? 0 : 1);
  }
  const double* in = x.data();
  {
    LibraryScope library;
    // A range begins with a member of its own, so that it computes what one pass would.
    const std::size_t refused = EvaluateInRanges(n, [&](std::size_t first, std::size_t end) {
      double row[kMaxFamilyParameters] = {kNaN, kNaN, kNaN};
      DistributionMember member;
      for (std::size_t i = first; i < end; ++i) {
        const bool sameRow = ReadRow(columns, steps, i, row);
        if ((i == first || !sameRow) && !PrepareMember(entry, row, &member)) return i;
        out[i] = Evaluate(what, entry, member, in[i]);
        if (std::isnan(out[i]) && !std::isnan(in[i])) return i;
      }
      return end;
    });
    if (refused < n) {
      // The refused element's row, or else its x, named as one pass would name it.
      double row[kMaxFamilyParameters] = {kNaN, kNaN, kNaN};
      ReadRow(columns, steps, refused, row);
      MemberOf(entry, row, &x, refused);
      RefuseElement(what, entry, x, refused);
    }
  }
  return result;
}

double OrNaN(const std::optional<double>& value) {
  return value.has_value() ? *value : kNaN;
}

// The mean, variance and skewness of a member, NaN for a moment that does not exist.
py::tuple Moments(int choice, const std::vector<double>& parameters) {
  const FamilyChoiceEntry& entry = EntryOf(choice);
  if (static_cast<int>(parameters.size()) != entry.parameterCount) {
    throw py::value_error(FamilyIdentifier(entry) + ": takes " +
                          std::to_string(entry.parameterCount) + " parameters");
  }
  MemberMoments moments;
  {
    LibraryScope library;
    moments = MomentsOf(entry, MemberOf(entry, parameters.data()));
  }
  const double sd = OrNaN(moments.sd);
  return py::make_tuple(OrNaN(moments.mean), sd * sd, OrNaN(moments.skewness));
}

// The mean, variance and skewness of the member at every element of the parameters' arrays (of
// one size, or of one value), as an array of their shape and 3 more; a member is prepared once
// for each run of equal rows.
py::array_t<double> MomentsPerElement(int choice, const std::vector<DoubleArray>& parameters) {
  const FamilyChoiceEntry& entry = EntryOf(choice);
  if (static_cast<int>(parameters.size()) != entry.parameterCount) {
    throw py::value_error(FamilyIdentifier(entry) + ": takes " +
                          std::to_string(entry.parameterCount) + " parameters");
  }
  const DoubleArray* shaped = &parameters[0];
  for (const DoubleArray& p : parameters) {
    if (ElementCount(p) > ElementCount(*shaped)) shaped = &p;
  }
  const std::size_t n = ElementCount(*shaped);
  std::vector<const double*> columns;
  std::vector<std::size_t> steps;
  for (const DoubleArray& p : parameters) {
    if (ElementCount(p) != n && ElementCount(p) != 1) {
      throw py::value_error("parameters: arrays of unequal sizes");
    }
    columns.push_back(p.data());
    steps.push_back(ElementCount(p) == 1 && n != 1 ? 0 : 1);
  }
  std::vector<py::ssize_t> shape(shaped->shape(), shaped->shape() + shaped->ndim());
  shape.push_back(3);
  py::array_t<double> result(shape);
  double* out = result.mutable_data();
  {
    LibraryScope library;
    double row[kMaxFamilyParameters] = {kNaN, kNaN, kNaN};
    MemberMoments moments;
    for (std::size_t i = 0; i < n; ++i) {
      bool same = i > 0;
      for (int c = 0; c < entry.parameterCount; ++c) {
        const std::size_t column = static_cast<std::size_t>(c);
        const double v = columns[column][i * steps[column]];
        same = same && v == row[c];
        row[c] = v;
      }
      if (!same) moments = MomentsOf(entry, MemberOf(entry, row, shaped, i));
      const double sd = OrNaN(moments.sd);
      out[3 * i] = OrNaN(moments.mean);
      out[3 * i + 1] = sd * sd;
      out[3 * i + 2] = OrNaN(moments.skewness);
    }
  }
  return result;
}

py::list FamilyTable() {
  std::lock_guard<std::mutex> library(LibraryMutex());
  py::list table;
  for (int choice = 0; choice < kFamilyChoiceCount; ++choice) {
    const FamilyChoiceEntry& entry = EntryOf(choice);
    const FamilyInfo* info = FamilyInfoOf(entry.code);
    py::list names;
    py::list labelNames;
    py::list labels;
    py::list meanings;
    py::list ranges;
    py::list defaults;
    for (int c = 0; c < entry.parameterCount; ++c) {
      names.append(ParameterIdentifier(entry, c));
      labelNames.append(LabelIdentifier(entry, c));
      labels.append(ParameterLabel(entry, c));
      meanings.append(info != nullptr ? info->parameters[c].meaning : "");
      ranges.append(info != nullptr ? info->parameters[c].range : "");
      defaults.append(entry.defaultRow[c]);
    }
    py::list aliases;
    for (int a = 0; info != nullptr && a < kFamilyMostAliases && info->aliases[a] != nullptr; ++a) {
      aliases.append(info->aliases[a]);
    }
    py::dict row;
    row["choice"] = choice;
    row["name"] = LoadResString(entry.nameStringId);
    row["identifier"] = FamilyIdentifier(entry);
    row["parameters"] = names;
    row["label_names"] = labelNames;
    row["labels"] = labels;
    row["meanings"] = meanings;
    row["ranges"] = ranges;
    row["aliases"] = aliases;
    row["defaults"] = defaults;
    row["counting"] = entry.counting;
    table.append(row);
  }
  return table;
}

}  // namespace

void BindFamilies(py::module_& module) {
  module.def("family_table", &FamilyTable,
             "The families in the order of the module's family choice: name, Python name, "
             "parameter names and labels, default row, and whether the family counts.");
  module.def(
      "find_family",
      [](const std::string& name) {
        const DistributionFamily code = FindFamilyByName(name);
        for (int choice = 0; choice < kFamilyChoiceCount; ++choice) {
          if (EntryOf(choice).code == code) return choice;
        }
        return -1;
      },
      py::arg("name"),
      "The family choice of a family's name or one of its other names (\"chisq\", \"t\"), "
      "compared without regard to case, blanks, hyphens and underscores; -1 for none.");
  module.def("family_values", &Values, py::arg("family"), py::arg("what"), py::arg("x"),
             py::arg("parameters"),
             "pdf, cdf, sf or ppf of one member of a family at every element of x.");
  module.def("family_values_per_element", &ValuesPerElement, py::arg("family"), py::arg("what"),
             py::arg("x"), py::arg("parameters"),
             "The same with the parameters given per element, as arrays of the size of x (or of "
             "one value, which holds for every element).");
  module.def("family_moments", &Moments, py::arg("family"), py::arg("parameters"),
             "Mean, variance and skewness of a member (NaN where a moment does not exist).");
  module.def("family_moments_per_element", &MomentsPerElement, py::arg("family"),
             py::arg("parameters"),
             "Mean, variance and skewness of the member at every element of the parameters' "
             "arrays (of one size, or of one value): an array of their shape and 3 more.");
  module.def("check_member", [](int choice, const std::vector<double>& parameters) {
    const FamilyChoiceEntry& entry = EntryOf(choice);
    if (static_cast<int>(parameters.size()) != entry.parameterCount) {
      throw py::value_error(FamilyIdentifier(entry) + ": takes " +
                            std::to_string(entry.parameterCount) + " parameters");
    }
    LibraryScope library;
    MemberOf(entry, parameters.data());
  });
}
