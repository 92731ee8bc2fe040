// The distribution library's routines for Python, each a function over arrays as NumPy's
// universal functions are: the Python side broadcasts the arguments, the loop here runs over the
// elements with the GIL released, a large array in ranges on the library's threads.
//
// An element whose arguments a routine refuses (it reports them through MathDomainError or
// returns kUndefinedResult) is refused with a ValueError naming the routine, the element and its
// arguments; NaN (missing) in gives NaN out. The quantiles at p = 0 and p = 1 are the ends of the
// distribution's support, where the library gives a stand-in for an infinite value.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "array_arguments.h"
#include "bindings.h"
#include "library_lock.h"
#include "point_ranges.h"
#include "stats/distributions.h"
#include "stats/math_domain_error.h"
#include "thread_domain_errors.h"

namespace py = pybind11;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kMostArguments = 4;

using RoutineCall = double (*)(const double* arguments);

struct Routine {
  const char* name;       // the Python name
  const char* arguments;  // blank-separated names, in the order of the call
  const char* summary;
  RoutineCall call;
  // For a quantile: the argument that is the probability, and the ends of the support that the
  // quantile reaches at p = 0 and p = 1; -1 for other routines.
  int probability;
  double lowerEnd;
  double upperEnd;
  // The value of the last argument where the caller leaves it out, or NaN when it must be given.
  double lastDefault = std::numeric_limits<double>::quiet_NaN();
};

const Routine kRoutines[] = {
    {"normal_cdf", "x", "Pr(Z <= x) for a standard normal Z.",
     [](const double* a) { return NormalCdf(a[0]); }, -1, 0, 0},
    {"normal_cdf_scaled", "x mean sd", "Pr(X <= x) for a normal X of the mean and sd.",
     [](const double* a) { return NormalCdfScaled(a[0], a[1], a[2]); }, -1, 0, 0},
    {"normal_quantile", "p", "The z with normal_cdf(z) = p.",
     [](const double* a) { return NormalQuantile(a[0]); }, 0, -kInfinity, kInfinity},
    {"normal_quantile_scaled", "p mean sd", "mean + sd * normal_quantile(p).",
     [](const double* a) { return NormalQuantileScaled(a[0], a[1], a[2]); }, 0, -kInfinity,
     kInfinity},
    {"gamma_function", "x", "The gamma function Gamma(x).",
     [](const double* a) { return Gamma(a[0]); }, -1, 0, 0},
    {"log_gamma", "x", "ln Gamma(x).", [](const double* a) { return LogGamma(a[0]); }, -1, 0, 0},
    {"incomplete_beta", "x a b", "The regularised incomplete beta function I_x(a, b).",
     [](const double* a) { return IncompleteBeta(a[0], a[1], a[2]); }, -1, 0, 0},
    {"beta_quantile", "p a b", "The x with incomplete_beta(x, a, b) = p.",
     [](const double* a) { return BetaQuantile(a[0], a[1], a[2]); }, 0, 0.0, 1.0},
    {"student_t_cdf", "t df", "Pr(T <= t) for Student's t with df degrees of freedom.",
     [](const double* a) { return StudentTCdf(a[0], a[1]); }, -1, 0, 0},
    {"student_t_quantile", "p df", "The t with student_t_cdf(t, df) = p.",
     [](const double* a) { return StudentTQuantile(a[0], a[1]); }, 0, -kInfinity, kInfinity},
    {"chi_square_cdf", "x df", "Pr(X <= x) for a chi-square X with df degrees of freedom.",
     [](const double* a) { return ChiSquareCdf(a[0], a[1]); }, -1, 0, 0},
    {"chi_square_quantile", "p df", "The x with chi_square_cdf(x, df) = p.",
     [](const double* a) { return ChiSquareQuantile(a[0], a[1]); }, 0, 0.0, kInfinity},
    {"chi_square_upper_quantile", "q df", "The x with 1 - chi_square_cdf(x, df) = q.",
     [](const double* a) { return ChiSquareUpperQuantile(a[0], a[1]); }, 0, kInfinity, 0.0},
    {"f_density", "x a b", "The density of F(a, b) at x.",
     [](const double* a) { return FDensity(a[0], a[1], a[2]); }, -1, 0, 0},
    {"f_cdf", "x a b", "Pr(F <= x) for F(a, b).",
     [](const double* a) { return FCdf(a[0], a[1], a[2]); }, -1, 0, 0},
    {"f_upper_tail", "f a b", "Pr(F > f) for F(a, b), to near full precision: an F test's p.",
     [](const double* a) { return FUpperTail(a[0], a[1], a[2]); }, -1, 0, 0},
    {"f_quantile", "p a b", "The x with Pr(F(a, b) <= x) = p.",
     [](const double* a) { return FQuantile(a[0], a[1], a[2]); }, 0, 0.0, kInfinity},
    {"noncentral_f_cdf", "x a b phi",
     "Tiku's approximation to Pr(F' <= x), noncentrality (a + 1) phi^2.",
     [](const double* a) { return NoncentralFCdf(a[0], a[1], a[2], a[3]); }, -1, 0, 0},
    {"studentized_range_cdf", "nu r q step",
     "Pr(Q <= q) for the range of r normal means over a scale of nu degrees of freedom.",
     [](const double* a) { return StudentizedRangeCdf(a[0], a[1], a[2], a[3]); }, -1, 0, 0,
     kRangeStandardStep},
    {"studentized_range_quantile", "nu r p", "The q with studentized_range_cdf(nu, r, q) = p.",
     [](const double* a) { return StudentizedRangeQuantile(a[0], a[1], a[2]); }, 2, 0.0, kInfinity},
};
constexpr std::size_t kRoutineCount = sizeof kRoutines / sizeof kRoutines[0];

std::vector<std::string> ArgumentNames(const Routine& routine) {
  std::vector<std::string> names;
  std::string name;
  for (const char* c = routine.arguments; *c != '\0'; ++c) {
    if (*c == ' ') {
      names.push_back(name);
      name.clear();
    } else {
      name += *c;
    }
  }
  names.push_back(name);
  return names;
}

const Routine& RoutineNamed(const std::string& name) {
  for (const Routine& routine : kRoutines) {
    if (name == routine.name) return routine;
  }
  throw py::value_error("routine: no routine " + name);
}

// The routine at one element: false when it refuses the arguments or has no value there. A
// refusal reported through MathDomainError is seen in the calling thread's own record, `errors`,
// so that other threads' points do not count against this one.
bool Evaluate(const Routine& routine, const ThreadDomainErrors& errors, const double* arguments,
              std::size_t count, double* value) {
  for (std::size_t a = 0; a < count; ++a) {
    if (std::isnan(arguments[a])) {
      *value = arguments[a];
      return true;
    }
  }
  if (routine.probability >= 0) {
    const double p = arguments[routine.probability];
    if (p == 0.0 || p == 1.0) {
      // The routine still checks the other arguments, at a probability every routine takes.
      double inside[kMostArguments];
      for (std::size_t a = 0; a < count; ++a) inside[a] = arguments[a];
      inside[routine.probability] = 0.5;
      const unsigned long before = errors.count;
      const double check = routine.call(inside);
      *value = p == 0.0 ? routine.lowerEnd : routine.upperEnd;
      return check != kUndefinedResult && errors.count == before;
    }
  }
  const unsigned long before = errors.count;
  *value = routine.call(arguments);
  return *value != kUndefinedResult && errors.count == before && !std::isnan(*value);
}

// The arguments of element i, an argument of one value (step 0) the same for every element.
void GatherElement(const std::vector<const double*>& in, const std::vector<std::size_t>& steps,
                   std::size_t i, double* element) {
  for (std::size_t a = 0; a < in.size(); ++a) element[a] = in[a][i * steps[a]];
}

// The routine at every element of its arguments (arrays of one size, as NumPy's broadcasting
// makes them, or of one value); the result has the shape of the first.
DoubleArray Values(const std::string& name, const std::vector<DoubleArray>& arguments) {
  const Routine& routine = RoutineNamed(name);
  const std::vector<std::string> names = ArgumentNames(routine);
  if (arguments.size() != names.size()) {
    throw py::value_error(name + ": takes " + std::to_string(names.size()) + " arguments (" +
                          routine.arguments + "), got " + std::to_string(arguments.size()));
  }
  const std::size_t n = ElementCount(arguments[0]);
  // An argument of one value holds for every element (step 0), without an array of n copies.
  std::vector<const double*> in;
  std::vector<std::size_t> steps;
  for (const DoubleArray& argument : arguments) {
    const std::size_t count = ElementCount(argument);
    if (count != n && count != 1) throw py::value_error(name + ": arguments of unequal sizes");
    in.push_back(argument.data());
    steps.push_back(count == 1 ? 0 : 1);
  }
  DoubleArray result = ArrayShapedAs(arguments[0]);
  double* out = result.mutable_data();
  std::size_t refused = n;
  std::string reporter;
  {
    LibraryScope library;
    ResetMathDomainErrors();
    refused = EvaluateInRanges(n, [&](std::size_t first, std::size_t end) {
      const ThreadDomainErrors& errors = DomainErrorsOfThisThread();
      double element[kMostArguments];
      for (std::size_t i = first; i < end; ++i) {
        GatherElement(in, steps, i, element);
        if (!Evaluate(routine, errors, element, in.size(), &out[i])) return i;
      }
      return end;
    });
    if (refused < n) {
      // The refused element once more, on this thread, for the routine that refused it.
      double element[kMostArguments];
      double value = 0.0;
      GatherElement(in, steps, refused, element);
      const ThreadDomainErrors& errors = DomainErrorsOfThisThread();
      const unsigned long before = errors.count;
      Evaluate(routine, errors, element, in.size(), &value);
      if (errors.count != before) reporter = errors.last;
      ResetMathDomainErrors();
    }
  }
  if (refused < n) {
    std::string text = name + ": no value at";
    for (std::size_t a = 0; a < in.size(); ++a) {
      text += (a > 0 ? ", " : " ") + ElementName(names[a], refused, arguments[0]) + " = " +
              NumberText(in[a][refused * steps[a]]);
    }
    if (!reporter.empty()) text += " (refused by " + reporter + ")";
    throw py::value_error(text);
  }
  return result;
}

py::list RoutineTable() {
  py::list table;
  for (std::size_t r = 0; r < kRoutineCount; ++r) {
    py::dict row;
    row["name"] = kRoutines[r].name;
    row["arguments"] = ArgumentNames(kRoutines[r]);
    row["summary"] = kRoutines[r].summary;
    if (!std::isnan(kRoutines[r].lastDefault)) row["last_default"] = kRoutines[r].lastDefault;
    table.append(row);
  }
  return table;
}

}  // namespace

void BindRoutines(py::module_& module) {
  CountDomainErrorsPerThread();
  module.def("routine_table", &RoutineTable, "The routines: name, arguments and a summary.");
  module.def("routine_values", &Values, py::arg("routine"), py::arg("arguments"),
             "A routine at every element of its arguments, arrays of one size.");
}
