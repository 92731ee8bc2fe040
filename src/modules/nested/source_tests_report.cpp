// The F tests of the factor sources with the intervals of the variance components (output type
// 3), formatted from the slot's results: a table of the tests with the mean squares each
// denominator combines, a table of the intervals with the method of each, and a note for every
// moment estimate below 0 that the analysis of variance reports as 0.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/resource_strings.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "resources/string_ids.h"

namespace {

// A p-value below the range of doubles, which the test gives as 0.
constexpr const char* kBelowDoubles = "<1e-300";

// The widest source name, at least that of the column head.
std::size_t NameWidth(const NestedResults& results, const std::vector<int>& sources) {
  std::size_t width = LoadResString(string_ids::kSourceColumnHead).size();
  for (int s : sources) width = std::max(width, SourceName(results, s).size());
  return width;
}

std::string Padded(const std::string& name, std::size_t width) {
  return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

// The degrees of freedom of a test: the numerator's, then the denominator's (whole, or to four
// digits for a Satterthwaite combination).
std::string DfText(const SourceTest& test) {
  return std::to_string(test.numeratorDf) + ", " +
         (test.denominatorDf == std::floor(test.denominatorDf)
              ? ShortNumber(test.denominatorDf, 15)
              : ShortNumber(test.denominatorDf, 4));
}

// The mean squares a test's denominator combines, with their coefficients.
std::string DenominatorText(const NestedResults& results, const SourceTest& test) {
  std::string text;
  for (int k = test.source + 1; k < results.sourceCount; ++k) {
    const double c = test.coefficients[static_cast<std::size_t>(k)];
    if (c == 0.0) continue;
    const std::string term =
        FormatResString(string_ids::kMeanSquareTermFormat, SourceName(results, k));
    const std::string size =
        std::fabs(c) == 1.0 ? std::string() : ShortNumber(std::fabs(c), 5) + " ";
    text += (text.empty() ? (c < 0.0 ? "-" : "") : (c < 0.0 ? " - " : " + ")) + size + term;
  }
  return text;
}

std::string TestsText(const NestedResults& results, const std::vector<SourceTest>& tests) {
  std::vector<int> sources;
  for (const SourceTest& test : tests) sources.push_back(test.source);
  const int width = static_cast<int>(NameWidth(results, sources));
  std::string text = LoadResString(string_ids::kTestsHeading) + kNewLine +
                     LoadResString(string_ids::kTestsDenominatorNote1) + kNewLine +
                     LoadResString(string_ids::kTestsDenominatorNote2) + kNewLine;
  // The df column is as wide as its widest entry, so that a denominator df in the billions
  // stays apart from F.
  int dfWidth = 14;
  for (const SourceTest& test : tests) {
    if (test.gap == SourceTestGap::kNone) {
      dfWidth = std::max(dfWidth, static_cast<int>(DfText(test).size()) + 2);
    }
  }
  char line[400];
  std::snprintf(line, sizeof line, "%-*s %11s %*s %11s  %s\n", width,
                LoadResString(string_ids::kSourceColumnHead).c_str(),
                LoadResString(string_ids::kFColumnHead).c_str(), dfWidth,
                LoadResString(string_ids::kDfColumnHead).c_str(),
                LoadResString(string_ids::kPColumnHead).c_str(),
                LoadResString(string_ids::kDenominatorColumnHead).c_str());
  text += line;
  for (const SourceTest& test : tests) {
    const std::string name = SourceName(results, test.source);
    if (test.gap != SourceTestGap::kNone) {
      text += Padded(name, static_cast<std::size_t>(width)) + " " +
              FormatResString(string_ids::kNoTestFormat, SourceTestGapText(test.gap)) + kNewLine;
      continue;
    }
    const std::string p = test.p == 0.0 ? kBelowDoubles : ShortNumber(test.p, 4);
    std::snprintf(line, sizeof line, "%-*s %11s %*s %11s  ", width, name.c_str(),
                  ShortNumber(test.f, 5).c_str(), dfWidth, DfText(test).c_str(), p.c_str());
    text += line + DenominatorText(results, test) + kNewLine;
  }
  return text;
}

std::string IntervalsText(const NestedResults& results,
                          const std::vector<ComponentInterval>& intervals) {
  std::vector<int> sources;
  for (const ComponentInterval& interval : intervals) sources.push_back(interval.source);
  const int width = static_cast<int>(NameWidth(results, sources));
  std::string text = FormatResString(string_ids::kIntervalsHeadingFormat,
                                     ShortNumber(kPercentScale * results.intervalLevel, 10)) +
                     kNewLine + LoadResString(string_ids::kIntervalsEstimateNote1) + kNewLine +
                     LoadResString(string_ids::kIntervalsEstimateNote2) + kNewLine;
  char line[400];
  std::snprintf(line, sizeof line, "%-*s %12s %12s %12s  %s\n", width,
                LoadResString(string_ids::kSourceColumnHead).c_str(),
                LoadResString(string_ids::kEstimateColumnHead).c_str(),
                LoadResString(string_ids::kLowerColumnHead).c_str(),
                LoadResString(string_ids::kUpperColumnHead).c_str(),
                LoadResString(string_ids::kMethodColumnHead).c_str());
  text += line;
  for (const ComponentInterval& interval : intervals) {
    const std::string name = SourceName(results, interval.source);
    if (interval.gap != IntervalGap::kNone) {
      text += Padded(name, static_cast<std::size_t>(width)) + " " +
              FormatResString(string_ids::kNoIntervalFormat, IntervalGapText(interval.gap)) +
              kNewLine;
      continue;
    }
    std::string method = IntervalMethodText(interval.method);
    if (interval.method == IntervalMethod::kSatterthwaite) {
      method += FormatResString(string_ids::kMethodDfFormat, ShortNumber(interval.df, 4));
    }
    if (interval.lowerTruncated && interval.upperTruncated) {
      method += LoadResString(string_ids::kBothLimitsSetToZero);
    } else if (interval.lowerTruncated) {
      method += LoadResString(string_ids::kLowerLimitSetToZero);
    }
    std::snprintf(line, sizeof line, "%-*s %12s %12s %12s  ", width, name.c_str(),
                  ShortNumber(interval.estimate, 5).c_str(), ShortNumber(interval.lower, 5).c_str(),
                  ShortNumber(interval.upper, 5).c_str());
    text += line + method + kNewLine;
  }
  return text;
}

// A note for each moment estimate below 0, which the report gives as 0.
std::string NegativeEstimateNotes(const NestedResults& results) {
  std::string text;
  for (int s = 0; s < static_cast<int>(results.rawComponents.size()); ++s) {
    const double raw = results.rawComponents[static_cast<std::size_t>(s)];
    if (!(raw < 0.0)) continue;
    text += FormatResString(
                s > 0 ? string_ids::kNegativeInnerEstimateNote : string_ids::kNegativeEstimateNote,
                SourceName(results, s), ShortNumber(raw, 6)) +
            kNewLine;
  }
  return text;
}

}  // namespace

std::string ShortNumber(double value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

std::string FormatSourceTests(NestedResults& results) {
  std::string text;
  text.reserve(kReportReserve);
  const std::vector<SourceTest>& tests = TestsOf(results);
  if (!tests.empty()) text += TestsText(results, tests) + kNewLine;
  text += IntervalsText(results, IntervalsOf(results));
  const std::string notes = NegativeEstimateNotes(results);
  if (!notes.empty()) text += kNewLine + notes;
  return text;
}

int WriteSourceTests(void* /*window*/, int slot, int outputType) {
  return DeliverResultsText(slot, outputType, FormatSourceTests);
}
