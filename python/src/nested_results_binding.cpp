// The results value of a nested analysis for Python: its sources, expected mean squares, levels
// with their paths, F tests, components' intervals and REML estimates as NumPy arrays and plain
// values, and the module's text outputs formatted from it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "bindings.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "library_lock.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_results.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/string_ids.h"

namespace py = pybind11;

namespace {

// Stands in the arrays and dicts for a number that does not exist, so that NumPy code need not
// know the library's own missing value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Row-major and contiguous, which is what lets the functions below fill and read an array through
// a bare pointer and an index.
template <typename T>
using Array = py::array_t<T, py::array::c_style>;

// Copies the values into a new NumPy array, casting each to T. Python may keep or change the array
// without touching the results value, and each read of a property built on this makes another
// copy. An empty vector gives an array of length 0.
template <typename T, typename U>
Array<T> ArrayOf(const std::vector<U>& values) {
  Array<T> array(static_cast<py::ssize_t>(values.size()));
  T* out = array.mutable_data();
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<T>(values[i]);
  return array;
}

// A value that may be the library's missing value, as NaN.
double OrNaN(double value) {
  // The comparison is exact: -32768 becomes NaN, while -32767.5 passes through as an ordinary
  // number.
  return value == kMissingValue ? kNaN : value;
}

// Why there are no results, in the module's words.
std::string NestedStatusText(const NestedResults& results) {
  // The factor names are whatever the caller gave, possibly fewer than the factors analysed, so
  // failedFactor is checked against their count before it is used as an index. When it names no
  // factor, the general message for the status is used instead.
  if (results.status == string_ids::kTooManyLevels && results.failedFactor >= 0 &&
      static_cast<std::size_t>(results.failedFactor) < results.factors.size()) {
    return FormatResString(string_ids::kFactorHasTooManyLevels,
                           results.factors[static_cast<std::size_t>(results.failedFactor)]);
  }
  return LoadResString(results.status);
}

// The level labels as the record holds them, trailing blanks removed.
std::vector<std::string> LevelLabels(const NestedResults& results) {
  std::vector<std::string> labels;
  // The labels lie end to end in one block with no separators, so label i starts at i *
  // kLevelLabelWidth.
  const std::size_t count = results.levelLabels.size() / kLevelLabelWidth;
  for (std::size_t i = 0; i < count; ++i) {
    std::string label(results.levelLabels.data() + i * kLevelLabelWidth, kLevelLabelWidth);
    // For a label of blanks alone, find_last_not_of gives npos, and npos + 1 wraps round to 0: the
    // whole label is erased and an empty string is left.
    label.erase(label.find_last_not_of(' ') + 1);
    labels.push_back(label);
  }
  return labels;
}

// The expected-mean-square coefficients as a matrix: row i a source's expected mean square,
// column j the coefficient of source j's component.
Array<double> EmsMatrix(const NestedResults& results) {
  const auto s = static_cast<py::ssize_t>(results.sourceCount);
  Array<double> matrix({s, s});
  double* out = matrix.mutable_data();
  for (py::ssize_t i = 0; i < s; ++i) {
    // Row-major filling, to match the array's layout: with 3 sources, row 1 and column 2 go to
    // out[1 * 3 + 2], the sixth element.
    for (py::ssize_t j = 0; j < s; ++j) out[i * s + j] = EmsCoefficient(results, i, j);
  }
  return matrix;
}

std::vector<std::string> SourceNames(const NestedResults& results) {
  std::vector<std::string> names;
  for (int s = 0; s < results.sourceCount; ++s) names.push_back(SourceName(results, s));
  return names;
}

// The unbiased moment estimates, NaN for a source without degrees of freedom.
Array<double> RawComponents(const NestedResults& results) {
  // Works on a copy, so the NaNs written below reach Python only and the stored estimates stay as
  // they were computed.
  Array<double> raw = ArrayOf<double>(results.rawComponents);
  double* out = raw.mutable_data();
  for (int s = 0; s < results.sourceCount; ++s) {
    // Written as a negated comparison so that degrees of freedom that are themselves NaN also give
    // NaN, just as 0 does.
    if (!(results.wideSourceDf[static_cast<std::size_t>(s)] > 0)) out[s] = kNaN;
  }
  return raw;
}

// A position counts through the levels of all factors in one run, the same numbering as the level
// means, so path i belongs to level_means[i].
std::vector<std::vector<std::string>> LevelPaths(const NestedResults& results) {
  std::vector<std::vector<std::string>> paths;
  const int levels = static_cast<int>(results.levelMeans.size());
  for (int position = 0; position < levels; ++position) {
    paths.push_back(LevelPath(results, position));
  }
  return paths;
}

// The F tests, computed on the first call and kept.
py::list Tests(NestedResults& results) {
  // Filled while the library is held and the GIL released, then turned into dicts after the scope
  // ends. The order matters, since no Python object may be made or touched without the GIL.
  std::vector<SourceTest> computed;
  {
    LibraryScope library;
    computed = TestsOf(results);
  }
  py::list tests;
  for (const SourceTest& test : computed) {
    // A source whose F test cannot be formed still gets its row, with its source, numerator
    // degrees of freedom and coefficients. F, df2, p and the denominator mean square are then NaN,
    // and the note says why.
    const bool exists = test.gap == SourceTestGap::kNone;
    py::dict row;
    row["source"] = test.source;
    row["F"] = exists ? test.f : kNaN;
    row["df1"] = test.numeratorDf;
    row["df2"] = exists ? test.denominatorDf : kNaN;
    row["p"] = exists ? test.p : kNaN;
    row["coefficients"] = ArrayOf<double>(test.coefficients);
    row["denominator_ms"] = exists ? test.denominatorMs : kNaN;
    // Both arms are wrapped in py::object because a conditional expression needs one common type,
    // and py::none and py::str are unrelated to each other.
    row["note"] =
        exists ? py::object(py::none()) : py::object(py::str(SourceTestGapText(test.gap)));
    tests.append(row);
  }
  return tests;
}

// The components' intervals at the results' level, computed on the first call and kept.
py::list Intervals(NestedResults& results) {
  // As in Tests, plain C++ values are collected under the library's lock, and the Python rows are
  // built once the GIL is back.
  std::vector<ComponentInterval> computed;
  {
    LibraryScope library;
    computed = IntervalsOf(results);
  }
  py::list intervals;
  for (const ComponentInterval& interval : computed) {
    // Without an interval the row still carries the estimate and the level; the method is None,
    // both limits are NaN and the note gives the reason.
    const bool exists = interval.gap == IntervalGap::kNone;
    py::dict row;
    row["source"] = interval.source;
    row["estimate"] = interval.estimate;
    row["level"] = interval.level;
    row["method"] =
        exists ? py::object(py::str(IntervalMethodText(interval.method))) : py::object(py::none());
    row["lower"] = exists ? interval.lower : kNaN;
    row["upper"] = exists ? interval.upper : kNaN;
    // An interval by the modified large-sample method is reported without degrees of freedom, so
    // its df is NaN even though its limits exist. A df of NaN therefore does not mean that the
    // interval is missing; the note tells that.
    const bool withDf = exists && interval.method != IntervalMethod::kModifiedLargeSample;
    row["df"] = withDf ? interval.df : kNaN;
    row["lower_truncated"] = interval.lowerTruncated;
    row["upper_truncated"] = interval.upperTruncated;
    row["note"] =
        exists ? py::object(py::none()) : py::object(py::str(IntervalGapText(interval.gap)));
    intervals.append(row);
  }
  return intervals;
}

// The REML estimates, computed on the first call (with the GIL released) and kept.
py::dict Reml(NestedResults& results) {
  NestedRemlResult reml;
  std::string message;
  {
    LibraryScope library;
    reml = NestedRemlOf(results);
    // Composed inside the scope because it calls into the library. It is a std::string, not a
    // Python string, so it can be made while the GIL is released.
    if (reml.gap != NestedRemlGap::kNone) message = RemlGapMessage(results, reml);
  }
  py::dict row;
  Array<double> se = ArrayOf<double>(reml.standardErrors);
  double* out = se.mutable_data();
  for (std::size_t s = 0; s < reml.standardErrors.size(); ++s) {
    // A standard error is kept only where its flag exists and is not 0. With three standard errors
    // and the flags {1, 0}, the first is kept and the other two become NaN; the size test comes
    // first so that a short flag vector is never read past its end.
    if (s >= reml.hasStandardError.size() || reml.hasStandardError[s] == 0) out[s] = kNaN;
  }
  row["components"] = ArrayOf<double>(reml.components);
  row["standard_errors"] = se;
  row["iterations"] = reml.iterations;
  row["converged"] = reml.converged;
  row["log_lik"] = reml.logLik;
  row["tolerance"] = reml.tolerance;
  // None when there is no message. The other fields are filled from the result in either case, so
  // a caller has to look at this one before relying on the numbers.
  row["message"] = message.empty() ? py::object(py::none()) : py::object(py::str(message));
  return row;
}

// The levels of factor v, analysed as numbers that are the ranks of its texts (the analysis
// orders and groups them as it would the texts), named by the texts: their labels and full names
// as the analysis of the texts writes them.
void NameLevelsByRank(NestedResults& results, int v, const Array<double>& values,
                      const std::vector<std::string>& texts) {
  // The sign is tested before the cast, since a negative factor number would turn into a huge
  // unsigned one. The error message then shows the number as the caller gave it.
  if (v < 0 || static_cast<std::size_t>(v) >= results.levelTotals.size()) {
    throw py::value_error("factor: no factor " + std::to_string(v));
  }
  // Labels and names are rewritten in place, so the mutex keeps out a computation on the same
  // results in another thread. Holding the GIL is not enough for that, because Tests, Intervals
  // and Reml release it while they work.
  std::lock_guard<std::mutex> library(LibraryMutex());
  // The levels of one factor form a single run of positions: if the run starts at 4 and the factor
  // has 3 levels, the loop visits 4, 5 and 6.
  const int first = FirstLevelOf(results, v);
  const double* value = values.data();
  for (int t = first; t < first + results.levelTotals[static_cast<std::size_t>(v)]; ++t) {
    const auto position = static_cast<std::size_t>(t);
    // One case is enough to name a level, since the cases of a level share its value. The values
    // must therefore be in the same case order as the analysed data.
    const auto c = static_cast<py::ssize_t>(results.levelFirstCases[position]);
    // A level without a first case, or one whose case lies outside the values, gets -1, which the
    // range test below refuses.
    const double rank = c >= 0 && c < values.size() ? value[c] : -1.0;
    // With 3 texts the ranks 0 to 2 pass and 3 is refused. The negated form refuses NaN as well,
    // which must not reach the cast to an index.
    if (!(rank >= 0.0 && rank < static_cast<double>(texts.size()))) {
      throw py::value_error("values: a level's value is not the rank of a text");
    }
    const std::string& text = texts[static_cast<std::size_t>(rank)];
    // Writes into the level's own slot of the packed label block, the same place from which
    // LevelLabels reads it.
    WriteTextLabel(results.levelLabels.data() + position * kLevelLabelWidth, text.c_str(),
                   static_cast<int>(text.size()));
    // The full names may be fewer than the levels, so a name is replaced only where there is one.
    if (position < results.levelNames.size()) results.levelNames[position] = text;
  }
}

// The module's text outputs: 1 the analysis of variance report, 2 the level table (the levels
// of an inner factor under their enclosing levels), 3 the F tests with the components'
// intervals, 4 the REML estimates.
std::string Text(NestedResults& results, int output) {
  // The mutex is taken with the GIL kept, unlike in Tests and Reml. The guard also lets go of it
  // when an unknown output number throws below.
  std::lock_guard<std::mutex> library(LibraryMutex());
  switch (output) {
    case 1:
      return FormatNestedReport(results);
    case 2:
      return FormatLevelTable(results, LevelTableLayout::kGroupedNames);
    case 3:
      return FormatSourceTests(results);
    case 4:
      return FormatRemlEstimates(results);
    default:
      throw py::value_error("outputs: " + std::to_string(output) +
                            " is not a text output (1 to 4)");
  }
}

}  // namespace

// No constructor is bound, so Python gets these values only from the analysis functions. Most
// numbers are copied out on each read, so a caller that needs an array repeatedly should keep it.
void BindNestedResults(py::module_& module) {
  py::class_<NestedResults>(module, "NestedResults",
                            "The results of a nested analysis, as the module's computation "
                            "returns them.")
      .def_readonly("status", &NestedResults::status)
      .def_property_readonly("status_message",
                             [](const NestedResults& r) {
                               // The message comes from the library's resource strings, hence the
                               // lock. A status of 0 gives an empty string, not None.
                               std::lock_guard<std::mutex> library(LibraryMutex());
                               return r.status != 0 ? NestedStatusText(r) : std::string();
                             })
      .def_readonly("used_cases", &NestedResults::usedCases)
      .def_readonly("grand_mean", &NestedResults::grandMean)
      .def_readonly("total_ss", &NestedResults::totalSS)
      .def_readonly("source_count", &NestedResults::sourceCount)
      .def_readonly("dominant_source", &NestedResults::dominantSource)
      .def_property_readonly("dominant_percent",
                             [](const NestedResults& r) { return OrNaN(r.dominantPercent); })
      .def_readonly("residuals_degenerate", &NestedResults::residualsDegenerate)
      .def_readonly("cell_means_digits", &NestedResults::cellMeansDigits)
      .def_readonly("interval_level", &NestedResults::intervalLevel)
      .def_property_readonly("innermost_is_residual", &InnermostIsResidual)
      .def_property_readonly("source_names", &SourceNames)
      .def_property_readonly("level_totals",
                             [](const NestedResults& r) { return ArrayOf<int>(r.levelTotals); })
      .def_property_readonly("level_labels", &LevelLabels)
      .def_readonly("level_names", &NestedResults::levelNames)
      .def_property_readonly("level_parents",
                             [](const NestedResults& r) { return ArrayOf<int>(r.levelParents); })
      .def_property_readonly("level_paths", &LevelPaths)
      .def_property_readonly(
          "level_counts", [](const NestedResults& r) { return ArrayOf<double>(r.wideLevelCounts); })
      .def_property_readonly("level_means",
                             [](const NestedResults& r) { return ArrayOf<double>(r.levelMeans); })
      .def_property_readonly("level_sds",
                             [](const NestedResults& r) { return ArrayOf<double>(r.levelSDs); })
      .def_property_readonly("level_first_cases",
                             [](const NestedResults& r) { return ArrayOf<int>(r.levelFirstCases); })
      .def_property_readonly("source_df",
                             [](const NestedResults& r) { return ArrayOf<double>(r.wideSourceDf); })
      .def_property_readonly("mean_squares",
                             [](const NestedResults& r) { return ArrayOf<double>(r.meanSquares); })
      .def_property_readonly(
          "components",
          [](const NestedResults& r) { return ArrayOf<double>(r.varianceComponents); })
      .def_property_readonly("raw_components", &RawComponents)
      .def_property_readonly("ems", &EmsMatrix)
      .def_property_readonly("tests", &Tests)
      .def_property_readonly("intervals", &Intervals)
      .def("reml", &Reml, "The REML estimates, computed on the first call and kept.")
      .def(
          "set_names",
          [](NestedResults& r, const std::string& response, const std::vector<std::string>& factors,
             const std::string& remark) {
            // Replaces the stored names only; no number is computed again. The status message for
            // a factor with too many levels takes its name from this list too.
            r.response = response;
            r.factors = factors;
            r.remark = remark;
          },
          "The names the text outputs give the response and the factors, and the remark.")
      .def(
          "set_interval_level",
          [](NestedResults& r, double level) {
            // Intervals reads the level with the GIL released, so another Python thread can arrive
            // here meanwhile; the mutex makes the change wait until that computation is done.
            std::lock_guard<std::mutex> library(LibraryMutex());
            SetIntervalLevel(r, level);
          },
          "The components' intervals at another confidence level.")
      .def("text", &Text, py::arg("output"), "One of the module's text outputs (1 to 4).")
      .def("name_levels_by_rank", &NameLevelsByRank, py::arg("factor"), py::arg("values"),
           py::arg("texts"),
           "Names the levels of a factor analysed as the ranks of its texts (values, one per "
           "case) by those texts, as the analysis of the texts themselves names them.");
}
