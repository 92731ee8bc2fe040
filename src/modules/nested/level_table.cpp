// The table of level statistics of a nested analysis instance (output type 2), formatted from the
// slot's results: each level's count, mean and standard deviation, factor by factor.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "resources/string_ids.h"

namespace {

// Where the level column's heads end in the column heads and the total line: the label's
// characters, then the label separator.
constexpr std::size_t kLabelColumnEnd = kLevelLabelWidth;

std::string MeanAndSd(double mean, bool withSd, double sd) {
  std::string text = PadLeft(FormatReal(mean, 13), 13);
  if (withSd) text += PadLeft(FormatReal(sd, 12), 12);
  return text;
}

// A label as the table prints it: a byte that does not print (a line break, a tab, a zero byte)
// becomes '?', so that each level keeps one line and its columns stay aligned.
std::string Printable(std::string text) {
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return text;
}

// The characters a text takes on a line: its bytes less the continuation bytes of UTF-8.
std::size_t DisplayWidth(const std::string& text) {
  std::size_t width = 0;
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

std::string PadToWidth(const std::string& text, std::size_t width) {
  const std::size_t shown = DisplayWidth(text);
  return text + std::string(width > shown ? width - shown : 0, ' ');
}

// The enclosing levels of a level, as a heading: each factor's name and the level's name,
// outermost first.
std::string EnclosingHeading(const NestedResults& results, int parent) {
  const std::vector<std::string> path = LevelPath(results, parent);
  std::string text;
  for (std::size_t v = 0; v < path.size() && v < results.factors.size(); ++v) {
    text += (v > 0 ? kPathSeparator : "") + results.factors[v] + kNameIsLabel + Printable(path[v]);
  }
  return text;
}

// The label of a level in the table, and the blanks before it.
struct LevelName {
  std::string indent;
  std::string label;
};

LevelName NameOf(const NestedResults& results, LevelTableLayout layout, int v, int t) {
  if (layout == LevelTableLayout::kRecordLabels) {
    // The record's 20 characters as they are, the padding blanks included.
    const std::size_t at = static_cast<std::size_t>(t) * kLevelLabelWidth;
    return {std::string(),
            Printable(std::string(results.levelLabels.data() + at, kLevelLabelWidth))};
  }
  return {v > 0 ? kGroupIndent : "", Printable(results.levelNames[static_cast<std::size_t>(t)])};
}

// The width of the level column: the record's labels fill 20 characters; full names widen it to
// the longest, so that none is cut.
std::size_t LabelColumnWidth(const NestedResults& results, LevelTableLayout layout) {
  std::size_t width = kLevelLabelWidth;
  if (layout == LevelTableLayout::kRecordLabels) return width;
  const int L = static_cast<int>(results.levelNames.size());
  for (int t = 0; t < L; ++t) {
    const LevelName name = NameOf(results, layout, FactorOfLevel(results, t), t);
    width = std::max(width, name.indent.size() + DisplayWidth(name.label));
  }
  return width;
}

// A fixed text whose level column is widened by `extra` blanks at its end.
std::string Widened(const std::string& text, std::size_t extra) {
  if (extra == 0 || text.size() < kLabelColumnEnd) return text;
  return text.substr(0, kLabelColumnEnd) + std::string(extra, ' ') + text.substr(kLabelColumnEnd);
}

}  // namespace

std::string FormatLevelTable(const NestedResults& results, LevelTableLayout layout) {
  const std::size_t width = LabelColumnWidth(results, layout);
  const std::size_t extra = width - kLevelLabelWidth;
  const std::size_t ruleWidth = 57 + extra;
  std::string text;
  text.reserve(kReportReserve);
  text += results.response + kNewLine;
  text += LoadResString(string_ids::kLevelTableHeading) + kNewLine;
  text += Widened(LoadResString(string_ids::kLevelTableColumnHeads), extra) + kNewLine +
          Rule(ruleWidth);

  const double m = static_cast<double>(results.usedCases);
  const double totalSd = m > 1 ? std::sqrt(results.totalSS / (m - 1)) : 0.0;
  text += Widened(LoadResString(string_ids::kLevelTableTotalLabel), extra) +
          FormatInteger(static_cast<long long>(m), kIntegerWidth) + " " +
          MeanAndSd(results.grandMean, true, totalSd) + kNewLine;

  const int V = static_cast<int>(results.levelTotals.size());
  int position = 0;
  for (int v = 0; v < V; ++v) {
    text += kNewLine + results.factors[static_cast<std::size_t>(v)] + kNewLine;
    const int levels = results.levelTotals[static_cast<std::size_t>(v)];
    int parent = -1;
    for (int j = 0; j < levels; ++j) {
      const int t = position + j;
      if (text.size() > kLevelTableLimit) {
        text += std::string(kTruncationMarker) + kNewLine;
        break;
      }
      if (layout == LevelTableLayout::kGroupedNames && v > 0 &&
          results.levelParents[static_cast<std::size_t>(t)] != parent) {
        parent = results.levelParents[static_cast<std::size_t>(t)];
        text += EnclosingHeading(results, parent) + kNewLine;
      }
      const LevelName name = NameOf(results, layout, v, t);
      const double count = results.wideLevelCounts[static_cast<std::size_t>(t)];
      text += layout == LevelTableLayout::kRecordLabels
                  ? name.label
                  : name.indent + PadToWidth(name.label, width - name.indent.size());
      text += kLabelSeparator + FormatInteger(static_cast<long long>(count), kIntegerWidth) + " " +
              MeanAndSd(results.levelMeans[static_cast<std::size_t>(t)], count > 1,
                        results.levelSDs[static_cast<std::size_t>(t)]) +
              kNewLine;
    }
    position += levels;
  }
  return text + Rule(ruleWidth);
}

int WriteLevelTable(void* /*window*/, int slot, int outputType) {
  return DeliverResultsText(slot, outputType, [](NestedResults& results) {
    return FormatLevelTable(results, LevelTableLayout::kRecordLabels);
  });
}
