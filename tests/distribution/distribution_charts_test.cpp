// The distribution module's charts as a host receives them: each row its own series with a
// legend entry of its parameters, a lone row's parameters under the title, the spikes of
// several counting rows side by side, and the SVG drawing every series in its own style.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "chart/element_kinds.h"
#include "common/missing_value.h"
#include "distribution_fixture.h"
#include "host/svg_chart.h"
#include "modules/distribution/distribution_curves.h"

namespace {

// P(X = k) of a binomial(n, p), by the product formula.
double BinomialProbability(int n, double p, int k) {
  double choose = 1.0;
  for (int i = 1; i <= k; ++i) choose = choose * (n - k + i) / i;
  return choose * std::pow(p, k) * std::pow(1.0 - p, n - k);
}

struct ChartsFixture : DistributionFixture {
  // A binomial instance of twelve trials in rows 1, 2 and 4 (row 3 blank).
  void ThreeBinomialRows() {
    ASSERT_TRUE(Create(0, 1).configured);
    DistributionRecordView r = record(0);
    const double probabilities[] = {0.3, 0.5, kMissingValue, 0.7};
    for (int row = 0; row < 4; ++row) {
      r.firstParameter(row) = probabilities[row];
      r.secondParameter(row) = probabilities[row] == kMissingValue ? kMissingValue : 12.0;
    }
    module.computeInstance(0, 0, 0);
    ASSERT_EQ(r.statusCode(), 0);
  }
  const host::StoredChart& Chart(int outputType) {
    host::RenderInstanceOutput(host, module, 0, outputType);
    return *host.charts().Latest(0, outputType);
  }
};

// The legend entries of a chart: series number to text.
std::map<int, std::string> Legend(const host::StoredChart& chart) {
  std::map<int, std::string> legend;
  for (int e = 0; e < chart.elementCount(); ++e) {
    if (chart.elementKind(e) != element_kind::kLegendEntry) continue;
    for (int i = 0; i < chart.elementPointCount(e); ++i) {
      const int p = chart.firstPointOf(e) + i;
      legend[static_cast<int>(chart.pointValue(p, 4))] = chart.text(p);
    }
  }
  return legend;
}

TEST(DistributionCharts, EachRowIsASeriesOfItsOwnNamedInTheLegend) {
  ChartsFixture f;
  f.ThreeBinomialRows();
  const int rows[] = {0, 1, 3};
  const double probabilities[] = {0.3, 0.5, 0.7};
  for (int type = 8; type <= 12; ++type) {
    const host::StoredChart& chart = f.Chart(type);
    const std::map<int, std::string> legend = Legend(chart);
    ASSERT_EQ(legend.size(), 3u) << "output " << type;
    for (int s = 1; s <= 3; ++s) {
      const std::string& entry = legend.at(s);
      EXPECT_EQ(entry.rfind("Row " + std::to_string(rows[s - 1] + 1) + ":", 0), 0u) << entry;
      EXPECT_NE(entry.find(std::to_string(probabilities[s - 1]).substr(0, 3)), std::string::npos)
          << entry;
      EXPECT_NE(entry.find("12"), std::string::npos) << entry;
    }
    EXPECT_EQ(chart.textsOfKind(element_kind::kSubtitle), std::vector<std::string>{"binomial"});
    // Every stream element belongs to one series, and its points carry that series' row.
    std::set<int> series;
    int p = 0;
    for (int e = 0; e < chart.streamElementCount(); ++e) {
      const int s = chart.streamElementFlag(e);
      ASSERT_TRUE(s >= 1 && s <= 3) << "output " << type << " element " << e;
      series.insert(s);
      for (int i = 0; i < chart.streamElementPoints(e); ++i, ++p) {
        EXPECT_EQ(chart.streamValue(p, 2), rows[s - 1]) << "output " << type;
      }
    }
    EXPECT_EQ(series.size(), 3u) << "output " << type;
  }
}

TEST(DistributionCharts, CountingRowsSpikesStandSideBySideAtEachWholeNumber) {
  ChartsFixture f;
  f.ThreeBinomialRows();
  const host::StoredChart& chart = f.Chart(8);
  const double probabilities[] = {0.3, 0.5, 0.7};
  // Spikes by whole number and series: their x and height.
  std::map<int, std::map<int, std::pair<double, double>>> spikes;
  int p = 0;
  double lowest = 1e300;
  double highest = -1e300;
  for (int e = 0; e < chart.streamElementCount(); ++e) {
    ASSERT_EQ(chart.streamElementKind(e), element_kind::kStreamStick);
    ASSERT_EQ(chart.streamElementPoints(e), 2);
    const double x = chart.streamValue(p, 0);
    EXPECT_EQ(chart.streamValue(p + 1, 0), x) << "a spike is upright";
    EXPECT_EQ(chart.streamValue(p, 1), 0.0);
    const int k = static_cast<int>(std::lround(x));
    EXPECT_LE(std::fabs(x - k), kSpikeSpread / 2 + 1e-12) << x;
    spikes[k][chart.streamElementFlag(e)] = {x, chart.streamValue(p + 1, 1)};
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    p += 2;
  }
  ASSERT_EQ(spikes.size(), 13u);  // 0 to 12
  for (const auto& [k, bySeries] : spikes) {
    ASSERT_EQ(bySeries.size(), 3u) << k;
    double previous = -1e300;
    for (const auto& [s, spike] : bySeries) {
      EXPECT_GT(spike.first, previous)
          << "series " << s << " at " << k << " left of the one before";
      previous = spike.first;
      EXPECT_NEAR(spike.second, BinomialProbability(12, probabilities[s - 1], k), 1e-9)
          << "series " << s << " at " << k;
    }
  }
  // The horizontal axis holds every spike.
  const ChartSpecView description = chart.description();
  EXPECT_LE(description.axisMin(0), lowest);
  EXPECT_GE(description.axisMin(0) + description.axisLength(0), highest);
}

TEST(DistributionCharts, ALoneRowHasItsParametersUnderTheTitleAndNoLegend) {
  ChartsFixture f;
  ASSERT_TRUE(f.Create(0, 16).configured);  // normal, row 0 = (0, 1)
  for (int type : {8, 10}) {
    const host::StoredChart& chart = f.Chart(type);
    EXPECT_TRUE(Legend(chart).empty());
    EXPECT_EQ(chart.textsOfKind(element_kind::kSubtitle),
              std::vector<std::string>{"normal: Mean = 0, Standard deviation = 1"});
  }
}

TEST(DistributionCharts, TheSvgDrawsEverySeriesAndItsLegendSampleInOneStyle) {
  ChartsFixture f;
  f.ThreeBinomialRows();
  for (int type : {8, 9}) {
    const std::string svg = host::RenderChartSvg(f.Chart(type));
    // The stroke (colour and dashes) of the data's lines, and of the legend's samples.
    const std::regex data("<polyline class=\"(?:line|stick)\" fill=\"none\" (stroke=[^/]*) points");
    const std::regex sample("<line class=\"legend-sample\"[^/]* (stroke=[^/]*)/>");
    std::set<std::string> strokes;
    for (std::sregex_iterator it(svg.begin(), svg.end(), data), end; it != end; ++it) {
      strokes.insert((*it)[1]);
    }
    std::vector<std::string> samples;
    for (std::sregex_iterator it(svg.begin(), svg.end(), sample), end; it != end; ++it) {
      samples.push_back((*it)[1]);
    }
    EXPECT_EQ(strokes.size(), 3u) << "output " << type;
    ASSERT_EQ(samples.size(), 3u) << "output " << type;
    EXPECT_EQ(std::set<std::string>(samples.begin(), samples.end()), strokes) << "output " << type;
    // Colours and dashes both differ, so that the series stay apart in grey too.
    std::set<std::string> colours;
    std::set<std::string> dashes;
    const std::regex colour("stroke=\"([^\"]*)\"");
    const std::regex dash("stroke-dasharray=\"([^\"]*)\"");
    for (const std::string& stroke : samples) {
      std::smatch match;
      ASSERT_TRUE(std::regex_search(stroke, match, colour));
      colours.insert(match[1]);
      dashes.insert(std::regex_search(stroke, match, dash) ? match[1].str() : "solid");
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(dashes.size(), 3u);
  }
}

}  // namespace
