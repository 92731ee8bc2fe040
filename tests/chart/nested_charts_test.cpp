// The nested analysis charts through Render: what the host receives (element kinds and counts,
// streams, bar and stick positions, axis ranges) and the SVG it draws from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart/axis_layout.h"
#include "chart/chart_constants.h"
#include "chart_fixture.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "host/csv_import.h"
#include "host/svg_chart.h"
#include "modules/nested/cli_example_worksheet.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/string_ids.h"
#include "plugin/host_objects.h"
#include "resources/string_ids.h"
#include "support/nested_fixture.h"

namespace {

using chart_testing::CountOf;
using chart_testing::IsWellFormedXml;

// The first two values of a stream point. A third, which the residual charts use as a tag, is read
// straight from the chart with streamValue.
struct StreamPoint {
  double x, y;
};

// Each test works on its own NestedFixture and on builder state that is library-wide, so that
// state is reset on both sides of a test. A test normally fills a worksheet, calls f.Create for
// slot 0, draws through Render and checks the stored chart, then the SVG made from it.
class NestedCharts : public ::testing::Test {
 protected:
  // f is a member and so already built when this body runs.
  NestedCharts() { chart_testing::ResetBuilderState(); }
  ~NestedCharts() override {
    // Runs in the destructor body, while f and its host still exist. The blocks hang on the host's
    // ChartSpecs, so they have to be freed before f goes. Types 8 to 11 are the four outputs drawn
    // in these tests.
    for (int slot = 0; slot < 2; ++slot) {
      for (int t = 8; t <= 11; ++t) host::ReleaseChartSpecBlocks(f.host.chartSpec(slot, t));
    }
    // The state outlives the fixture, so without this reset the next test in the same process
    // would start from what this one left.
    chart_testing::ResetBuilderState();
  }

  // Two factors, B within A, with a residual source; the seventh case has no response.
  void TwoFactors() {
    // Many expectations below rest on these numbers. Level means of B are x (1+2)/2 = 1.5, y
    // (3+5)/2 = 4 and z (7+9)/2 = 8; of A, a (1+2+3+5)/4 = 2.75 and b 8. The residuals from B's
    // means are -0.5, 0.5, -1, 1, -1, 1.
    f.AddText("A", {"a", "a", "a", "a", "b", "b", "b"});
    f.AddText("B", {"x", "x", "y", "y", "z", "z", "z"});
    f.AddNumeric("Y", {1, 2, 3, 5, 7, 9, kMissingValue});
    // An ASSERT in a helper leaves only the helper: a failure here is recorded, but the calling
    // test goes on.
    ASSERT_EQ(f.Create(0, "Y", "A\nB").setUpResult, 1);
    ASSERT_EQ(f.record(0).statusCode(), 0);
  }

  // Draws one output and returns the chart the host stored, after checking that exactly one was
  // submitted and that nothing stayed locked or was reported. The reference points into the host's
  // store, and redrawing the same output discards the old chart, so copy what is needed before
  // calling again for that output.
  const host::StoredChart& Render(int slot, int outputType) {
    const int submitted = f.host.charts().submissions();
    f.Render(slot, outputType);
    EXPECT_TRUE(testing_support::NoBlockLocked());
    EXPECT_TRUE(f.driver.messages.empty());
    EXPECT_EQ(f.host.charts().submissions(), submitted + 1);
    const host::StoredChart* chart = f.host.charts().Latest(slot, outputType);
    // Static so that the reference returned on failure stays valid. The caller then goes on with
    // an empty chart instead of a null pointer.
    static const host::StoredChart kNone;
    if (chart == nullptr) {
      ADD_FAILURE() << "no chart for output " << outputType;
      return kNone;
    }
    // Ties the record to the host: the number noted for this output must be that of the chart just
    // stored.
    EXPECT_EQ(f.record(slot).chartNumbers(outputType), chart->chartNumber);
    return *chart;
  }

  // The points of the stream elements lie end to end, so an element's first point is the sum of
  // the counts before it. With counts 2, 2, 3, 2, 2, 2, element 4 starts at 2+2+3+2 = 9. The
  // result is a copy and may outlive the chart.
  static std::vector<StreamPoint> PointsOf(const host::StoredChart& chart, int element) {
    int first = 0;
    for (int e = 0; e < element; ++e) first += chart.streamElementPoints(e);
    std::vector<StreamPoint> points;
    for (int p = 0; p < chart.streamElementPoints(element); ++p) {
      points.push_back({chart.streamValue(first + p, 0), chart.streamValue(first + p, 1)});
    }
    return points;
  }

  static std::vector<int> StreamKinds(const host::StoredChart& chart) {
    std::vector<int> kinds;
    for (int e = 0; e < chart.streamElementCount(); ++e)
      kinds.push_back(chart.streamElementKind(e));
    return kinds;
  }

  // The axis index counts from 0, while the failure message counts from 1. The length is the span,
  // so an axis from -1 to 1 is expected as -1 and 2.
  static void ExpectAxis(const host::StoredChart& chart, int a, double minimum, double length) {
    EXPECT_NEAR(chart.description().axisMin(a), minimum, 1e-12) << "axis " << a + 1;
    EXPECT_NEAR(chart.description().axisLength(a), length, 1e-12) << "axis " << a + 1;
  }

  // The SVG parses, shows every scatter point inside the plot frame and the title above it.
  static void ExpectSvg(const host::StoredChart& chart, int points) {
    // The count is of marks drawn, which equals the scatter's size only while no two points share
    // a device pixel.
    const std::string svg = host::RenderChartSvg(chart);
    EXPECT_TRUE(IsWellFormedXml(svg));
    EXPECT_EQ(CountOf(svg, "<circle class=\"point\""), points);
    const std::regex circle("<circle class=\"point\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
    for (std::sregex_iterator it(svg.begin(), svg.end(), circle), end; it != end; ++it) {
      const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
      // The comparison is strict, so a centre on the frame itself fails. Some charts have points
      // at the very end of an axis, such as case 6 on an axis from 0 to 6, so the drawing has to
      // leave room between the axis ends and the frame.
      EXPECT_TRUE(x > 0 && x < host::kSvgPlotWidth && y > 0 && y < host::kSvgPlotHeight)
          << "point at " << x << ", " << y << " is not inside the frame";
    }
    const std::regex title("<text class=\"title\" x=\"[-0-9.]+\" y=\"([-0-9.]+)\" font-size=\"16");
    std::smatch match;
    // Has to stop here on failure, because match[1] is read next. SVG y grows downwards, so a
    // title above the plot has a negative y.
    ASSERT_TRUE(std::regex_search(svg, match, title));
    EXPECT_LT(std::stod(match[1]), 0.0) << "the title is not above the plot";
  }

  // The centres of the scatter's marks in an SVG.
  static std::vector<std::pair<double, double>> Marks(const std::string& svg) {
    // Scans the text by hand: strtod stops at the quote closing cx, strchr then finds the y of cy,
    // and 3 characters further on the number begins. This relies on cy directly following cx in
    // the tag.
    std::vector<std::pair<double, double>> marks;
    const std::string tag = "<circle class=\"point\" cx=\"";
    for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
      const char* text = svg.c_str() + at + tag.size();
      char* end = nullptr;
      const double x = std::strtod(text, &end);
      const double y = std::strtod(std::strchr(end, 'y') + 3, nullptr);  // past cy="
      marks.emplace_back(x, y);
    }
    return marks;
  }

  // Puts each mark in the pixel that holds its centre by rounding both coordinates down. Marks at
  // (10.2, 5.9) and (10.8, 5.1) both fall in pixel (10, 5) and give false. An empty list gives
  // true, so callers that need marks must also check their number.
  static bool OnePerPixel(const std::vector<std::pair<double, double>>& marks) {
    std::set<std::pair<long, long>> pixels;
    for (const auto& [x, y] : marks) {
      if (!pixels.emplace(std::lround(std::floor(x)), std::lround(std::floor(y))).second) {
        return false;
      }
    }
    return true;
  }

  // Read from the instance's host block, not from the stored chart, so it checks a separate result
  // of drawing.
  int ChartKind(int slot, int outputType) {
    return InstanceHostView(f.host.instanceHost(slot)).chartKind(outputType);
  }

  testing_support::NestedFixture f;
};

// Stream elements come in a fixed order here: bars 0 and 1 for a and b, the scatter as element 2,
// then sticks 3 to 5 for x, y and z. The indexes passed to PointsOf depend on it.
TEST_F(NestedCharts, MeansChartOfOuterFactorShowsItsNestedLevels) {
  TwoFactors();
  const host::StoredChart& chart = Render(0, 8);

  // Two bars, the scatter of the three levels of B, a stick for each.
  EXPECT_EQ(StreamKinds(chart), (std::vector<int>{1, 1, 0, 6, 6, 6}));
  // Two ends for each of two bars, then three scatter points and two ends for each of three
  // sticks: 4 + 9 = 13.
  EXPECT_EQ(chart.streamPointCount(), 2 * 2 + 3 * 3);
  EXPECT_EQ(chart.streamElementFlag(2), 1);
  const std::vector<StreamPoint> bar0 = PointsOf(chart, 0), bar1 = PointsOf(chart, 1);
  // Level i owns the slot from i to i+1, and its bar covers i+0.1 to i+0.9 at the height of the
  // level's mean: 2.75 for a, 8 for b.
  EXPECT_DOUBLE_EQ(bar0[0].x, 0.1);
  EXPECT_DOUBLE_EQ(bar0[1].x, 0.9);
  EXPECT_DOUBLE_EQ(bar0[0].y, 2.75);
  EXPECT_DOUBLE_EQ(bar1[0].x, 1.1);
  EXPECT_DOUBLE_EQ(bar1[1].y, 8.0);
  // x and y spread over level a's slot; z alone in the middle of b's.
  const std::vector<StreamPoint> scatter = PointsOf(chart, 2);
  ASSERT_EQ(scatter.size(), 3u);
  // Two nested levels take the ends of the bar, 0.1 and 0.9; a single one takes the middle, 1 +
  // 0.5 = 1.5. The heights are the means of x and y.
  EXPECT_DOUBLE_EQ(scatter[0].x, 0.1);
  EXPECT_DOUBLE_EQ(scatter[0].y, 1.5);
  EXPECT_DOUBLE_EQ(scatter[1].x, 0.9);
  EXPECT_DOUBLE_EQ(scatter[1].y, 4.0);
  EXPECT_DOUBLE_EQ(scatter[2].x, 1.5);
  // The second stick, that of level y: from its own mean, 4, to the mean of its enclosing level a,
  // 2.75.
  const std::vector<StreamPoint> stick = PointsOf(chart, 4);
  EXPECT_DOUBLE_EQ(stick[0].x, 0.9);
  EXPECT_DOUBLE_EQ(stick[0].y, 4.0);
  EXPECT_DOUBLE_EQ(stick[1].y, 2.75);

  // The slots run from 0 to 2 with ticks at the ends; the response from 0 to 9.
  ExpectAxis(chart, 0, 0.0, 2.0);
  EXPECT_EQ(chart.description().tickCount(0), 2.0);
  ExpectAxis(chart, 1, 0.0, 9.0);
  EXPECT_EQ(chart.textsOfKind(element_kind::kTitle),
            std::vector<std::string>{LoadResString(string_ids::kMeansChartTitle)});
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisLabels1), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(chart.textsOfKind(element_kind::kFreeText).empty()) << "the outermost has no parent";
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisLabels2),
            (std::vector<std::string>{"0", "3", "6", "9"}));
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisTitle1).size(), 1u);
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisTitle2).size(), 1u);
  EXPECT_EQ(chart.textLine(1), "A");
  EXPECT_EQ(chart.textLine(2), "Y");
  EXPECT_EQ(ChartKind(0, 8), kMeansChartKind);
  ExpectSvg(chart, 3);
}

// The levels of an inner factor are grouped by their enclosing level: a separator between the
// groups across the plot (after the published elements) and each group's enclosing label at the
// top of the plot.
TEST_F(NestedCharts, MeansChartOfInnermostFactorShowsTheObservations) {
  TwoFactors();
  // Index 1 is B. No factor is nested in it, so the scatter shows single observations instead of
  // level means.
  f.record(0).meansChartFactor() = 1;
  const host::StoredChart& chart = Render(0, 8);
  // Bars 0 to 2, the scatter as element 3, sticks 4 to 9 and the separator as 10. The case without
  // a response gets neither a point nor a stick.
  EXPECT_EQ(chart.streamElementCount(), 3 + 6 + 1 + 1);
  // Six bar ends, then a scatter point and two stick ends for each of six observations, and the
  // separator's two ends: 6 + 18 + 2 = 26.
  EXPECT_EQ(chart.streamPointCount(), 2 * 3 + 3 * 6 + 2);
  EXPECT_EQ(chart.streamElementKind(10), element_kind::kStreamStick);
  const std::vector<StreamPoint> separator = PointsOf(chart, 10);
  EXPECT_DOUBLE_EQ(separator[0].x, 2.0) << "between a's levels x, y and b's level z";
  EXPECT_DOUBLE_EQ(separator[1].x, 2.0);
  // The separator spans the whole response axis, from its minimum to minimum plus length.
  EXPECT_DOUBLE_EQ(separator[0].y, chart.description().axisMin(1));
  EXPECT_DOUBLE_EQ(separator[1].y,
                   chart.description().axisMin(1) + chart.description().axisLength(1));
  EXPECT_EQ(chart.textsOfKind(element_kind::kFreeText), (std::vector<std::string>{"a", "b"}));
  const std::vector<StreamPoint> scatter = PointsOf(chart, 3);
  // Each level has two observations, placed at 0.1 and 0.9 of its slot: those of z, in slot 2, at
  // 2.1 and 2.9.
  const double x[] = {0.1, 0.9, 1.1, 1.9, 2.1, 2.9};
  const double y[] = {1, 2, 3, 5, 7, 9};
  ASSERT_EQ(scatter.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(scatter[i].x, x[i], 1e-12) << i;
    EXPECT_DOUBLE_EQ(scatter[i].y, y[i]) << i;
  }
  // Each observation's stick ends at its level's mean.
  EXPECT_DOUBLE_EQ(PointsOf(chart, 9)[1].y, 8.0);
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisLabels1),
            (std::vector<std::string>{"x", "y", "z"}));
  ExpectSvg(chart, 6);
}

// Enclosing levels too many for their groups' widths: the first is labelled, then as many as
// fit in two rows at the top of the plot, in order and none overlapping its row's neighbour.
TEST_F(NestedCharts, MeansChartOfCrowdedInnerFactorLabelsTheEnclosingLevelsThatFit) {
  // 24 plants with two levels of B each give 48 slots, and two replicates give 96 observations.
  // The names run from "Plant 100" to "Plant 123", so each has 9 characters and text order is also
  // group order.
  const int parents = 24;
  std::vector<std::string> a, b;
  std::vector<double> y;
  for (int p = 0; p < parents; ++p) {
    for (int level = 0; level < 2; ++level) {
      for (int replicate = 0; replicate < 2; ++replicate) {
        a.push_back("Plant " + std::to_string(100 + p));
        // The plant's number is part of the name, so no level of B occurs under two plants.
        b.push_back(std::to_string(100 + p) + "-" + std::to_string(level));
        y.push_back(p + level + 0.5 * replicate);
      }
    }
  }
  f.AddText("A", a);
  f.AddText("B", b);
  f.AddNumeric("Y", y);
  ASSERT_EQ(f.Create(0, "Y", "A\nB").setUpResult, 1);
  f.record(0).meansChartFactor() = 1;
  const host::StoredChart& chart = Render(0, 8);

  // Texts of one kind are gathered in one element, so finding that element gives access to the
  // whole set of enclosing labels.
  int element = -1;
  for (int e = 0; e < chart.elementCount(); ++e) {
    if (chart.elementKind(e) == element_kind::kFreeText) element = e;
  }
  ASSERT_GE(element, 0) << "no enclosing level is labelled";
  const int first = chart.firstPointOf(element);
  const int count = chart.elementPointCount(element);
  EXPECT_GT(count, parents / 3);
  EXPECT_LT(count, parents) << "the widths given cannot hold every label";
  EXPECT_EQ(chart.text(first), "Plant 100");
  // A label's width as a fraction of the plot's width, the same unit as the points' x. One value
  // serves for the whole set because the names are equally long.
  const double width = 9 * chart_constants::kCharWidth * TextHeightX(0);
  std::set<double> rows;
  for (int i = 0; i < count; ++i) {
    const int p = first + i;
    // A row is identified by its exact y, so labels of one row must have been stored with the same
    // value.
    rows.insert(chart.pointValue(p, 1));
    if (i > 0) {
      EXPECT_LT(chart.text(p - 1), chart.text(p)) << "in the groups' order";
    }
    for (int j = 0; j < i; ++j) {
      const int q = first + j;
      if (chart.pointValue(q, 1) != chart.pointValue(p, 1)) continue;
      // The positions are left edges, so one label width between them is enough. The difference is
      // signed, so a later label must also stand to the right of earlier ones in its row.
      EXPECT_GE(chart.pointValue(p, 0) - chart.pointValue(q, 0), width)
          << chart.text(q) << " overlaps " << chart.text(p);
    }
    EXPECT_LE(chart.pointValue(p, 0) + width, 1.0) << chart.text(p) << " runs past the plot";
  }
  EXPECT_EQ(rows.size(), 2u);
  ExpectSvg(chart, 4 * parents);
}

TEST_F(NestedCharts, MeansChartFactorBeyondTheListFallsBackToTheFirst) {
  TwoFactors();
  // Only indexes 0 and 1 exist with two factors.
  f.record(0).meansChartFactor() = 5;
  const host::StoredChart& chart = Render(0, 8);
  // The fallback is written back to the record, not merely used for this drawing.
  EXPECT_EQ(f.record(0).meansChartFactor(), 0);
  EXPECT_EQ(chart.textsOfKind(element_kind::kAxisLabels1), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NestedCharts, InnermostFactorWithoutResidualSourceHasBarsOnly) {
  // One case per level leaves nothing over for a residual, so the analysis has as many sources as
  // factors.
  f.AddText("A", {"p", "q", "r"});
  f.AddNumeric("Y", {1, 2, 4});
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  ASSERT_EQ(f.record(0).sourceCount(), f.record(0).factorCount());
  const host::StoredChart& chart = Render(0, 8);
  // Without a residual source there is neither a scatter nor a stick, only a two-point bar for
  // each level.
  EXPECT_EQ(StreamKinds(chart), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(chart.streamPointCount(), 6);
  ExpectSvg(chart, 0);
}

// A residual of exactly -32768 belongs to a used case and is drawn; the case left out is not.
TEST_F(NestedCharts, AResidualEqualToTheMissingValueIsPlotted) {
  // The first level's mean is (0 - 65536)/2 = -32768, so its residuals are 32768 and exactly
  // -32768. The fifth case has no level of A and is left out, which leaves four points.
  f.AddNumeric("Y", {0, -65536, 1, 3, 7});
  f.AddNumeric("A", {1, 1, 2, 2, kMissingValue});
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  for (int outputType : {9, 10, 11}) {
    SCOPED_TRACE(outputType);
    // Element 0 is the zero line and element 1 the scatter.
    const std::vector<StreamPoint> scatter = PointsOf(Render(0, outputType), 1);
    ASSERT_EQ(scatter.size(), 4u);
    EXPECT_EQ(scatter[1].y, -32768.0);
  }
}

TEST_F(NestedCharts, ResidualChartsPlotEveryCaseWithAResidual) {
  TwoFactors();
  // The residuals are the same on the three charts; only the horizontal value differs. Level codes
  // count from 0 and case numbers from 1. The case axis ends at 6 because the seventh case has no
  // residual.
  const struct {
    int outputType;
    double xs[6];
    double axisMin, axisLength;
    int kindWord;
  } cases[] = {
      {9, {0, 0, 0, 0, 1, 1}, 0, 1, kResidualByLevelChartKind},  // level codes of A
      {10, {1.5, 1.5, 4, 4, 8, 8}, 0, 9, kResidualChartKind},    // fitted level means
      {11, {1, 2, 3, 4, 5, 6}, 0, 6, kResidualChartKind},        // ends at case 6
  };
  // Each response less its level mean of B: 1 - 1.5 = -0.5, 2 - 1.5 = 0.5, 3 - 4 = -1, and so on.
  const double residuals[] = {-0.5, 0.5, -1, 1, -1, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputType);
    const host::StoredChart& chart = Render(0, c.outputType);
    EXPECT_EQ(StreamKinds(chart), (std::vector<int>{1, 0}));
    // The zero line runs from one end of the horizontal axis to the other at residual 0.
    const std::vector<StreamPoint> zero = PointsOf(chart, 0);
    EXPECT_DOUBLE_EQ(zero[0].x, c.axisMin);
    EXPECT_DOUBLE_EQ(zero[1].x, c.axisMin + c.axisLength);
    EXPECT_DOUBLE_EQ(zero[0].y, 0.0);
    const std::vector<StreamPoint> scatter = PointsOf(chart, 1);
    ASSERT_EQ(scatter.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(scatter[i].x, c.xs[i], 1e-12) << i;
      EXPECT_NEAR(scatter[i].y, residuals[i], 1e-12) << i;
      // Index 2 + i skips the zero line's two points. The tag counts cases from 0, even on the
      // chart whose x counts them from 1.
      EXPECT_EQ(chart.streamValue(2 + i, 2), i) << "the tag is the case index";
    }
    ExpectAxis(chart, 0, c.axisMin, c.axisLength);
    ExpectAxis(chart, 1, -1.0, 2.0);
    EXPECT_EQ(chart.textsOfKind(element_kind::kTitle),
              std::vector<std::string>{LoadResString(string_ids::kResidualChartTitle)});
    EXPECT_EQ(chart.textLine(1), "Y");
    EXPECT_EQ(chart.textLine(2), "A");
    EXPECT_EQ(ChartKind(0, c.outputType), c.kindWord);
    ExpectSvg(chart, 6);
  }
  // Level labels only on the chart by level, at the level codes' places.
  const host::StoredChart* byLevel = f.host.charts().Latest(0, 9);
  // Still stored, because the charts drawn after it were for other outputs and a redraw discards
  // only the chart it replaces.
  ASSERT_NE(byLevel, nullptr);
  EXPECT_EQ(byLevel->textsOfKind(element_kind::kAxisLabels1), (std::vector<std::string>{"a", "b"}));
  // Takes element 0 to be the axis labels without checking its kind, so it depends on their being
  // the first element. The tolerance allows for the rounding of stored coordinates.
  EXPECT_NEAR(byLevel->pointValue(byLevel->firstPointOf(0), 0), 0.0, 1e-4);
}

TEST_F(NestedCharts, InstanceWithoutResultsGetsTheOneTextChart) {
  f.AddText("A", {"a", "b"});
  // Only one case has a response, too few for an analysis, so the record keeps a nonzero status
  // and each output shows the message instead.
  f.AddNumeric("Y", {1, kMissingValue});
  f.Create(0, "Y", "A");
  ASSERT_NE(f.record(0).statusCode(), 0);
  for (int t = 8; t <= 11; ++t) {
    const host::StoredChart& chart = Render(0, t);
    ASSERT_EQ(chart.elementCount(), 1);
    EXPECT_EQ(chart.elementKind(0), element_kind::kFreeText);
    EXPECT_EQ(chart.text(0), LoadResString(string_ids::kNoResults));
    EXPECT_EQ(chart.streamElementCount(), 0);
    EXPECT_EQ(ChartKind(0, t), 0);
    const std::string svg = host::RenderChartSvg(chart);
    EXPECT_TRUE(IsWellFormedXml(svg));
    // A chart that only carries the message has no axes to draw.
    EXPECT_EQ(CountOf(svg, "class=\"tick\""), 0);
  }
}

TEST_F(NestedCharts, RedrawReplacesTheChart) {
  TwoFactors();
  // The number is copied out at once, because the second Render discards the chart that the first
  // reference points to.
  const int first = Render(0, 8).chartNumber;
  const int second = Render(0, 8).chartNumber;
  EXPECT_NE(first, second);
  EXPECT_EQ(f.host.charts().Find(first), nullptr);
  EXPECT_EQ(f.host.charts().discarded(), std::vector<int>{first});

  // Redrawn after the results went: the message, the titles kept, no data and no axes.
  f.record(0).statusCode() = 1042;
  // The nonzero status alone turns the redraw into the message, although the data are still in the
  // worksheet.
  const host::StoredChart& message = Render(0, 8);
  EXPECT_EQ(message.textsOfKind(element_kind::kFreeText),
            std::vector<std::string>{LoadResString(string_ids::kNoResults)});
  // Exactly one title: the one loaded from the previous chart is kept and not added a second time.
  EXPECT_EQ(message.textsOfKind(element_kind::kTitle).size(), 1u);
  EXPECT_EQ(message.streamElementCount(), 0);
  EXPECT_EQ(CountOf(host::RenderChartSvg(message), "class=\"tick\""), 0);
}

TEST_F(NestedCharts, EveryAllocationOfAChartFailingInTurnLosesNothing) {
  TwoFactors();
  // Taken after the analysis exists, so that the final comparison covers only what drawing
  // allocates.
  const int live = testing_support::LiveBlocks();
  testing_support::AllocationFailureGuard guard;
  int refused = 0;
  for (int k = 1; k < 40; ++k) {
    // Makes each pass a first chart again. Blocks left from the previous pass would change which
    // allocation is the k-th.
    host::ReleaseChartSpecBlocks(f.host.chartSpec(0, 8));
    f.driver.messages.clear();
    const int submitted = f.host.charts().submissions();
    platform::FailAllocationAt(k);
    // Calls the fixture's own Render, since the helper above expects no message and exactly one
    // new chart, and a refused chart gives the opposite.
    f.Render(0, 8);
    // Fewer than k allocations means the failure was never reached, so the previous passes covered
    // the whole drawing and the loop can end.
    const bool failed = platform::AllocationsSinceInjection() >= k;
    platform::FailAllocationAt(0);
    ASSERT_TRUE(testing_support::NoBlockLocked()) << "allocation " << k;
    if (!failed) break;
    // A silent failure comes from the layout exchange or the stream blocks; the chart is still
    // handed over. Any other failure must give one message and no chart.
    if (f.driver.messages.empty()) {
      EXPECT_EQ(f.host.charts().submissions(), submitted + 1) << "allocation " << k;
    } else {
      ++refused;
      EXPECT_EQ(f.driver.messages,
                std::vector<std::string>{LoadResString(string_ids::kChartOutOfMemory)});
      EXPECT_EQ(f.host.charts().submissions(), submitted) << "allocation " << k;
    }
  }
  EXPECT_EQ(refused, 5);  // the two text-line blocks and the three content blocks
  // The last pass left a finished chart's blocks in the ChartSpec, which would otherwise count as
  // still live.
  host::ReleaseChartSpecBlocks(f.host.chartSpec(0, 8));
  EXPECT_EQ(testing_support::LiveBlocks(), live);
}

TEST_F(NestedCharts, StreamBlocksThatCannotBeHadGiveAChartWithoutElements) {
  TwoFactors();
  // Allocations of a first means chart: layout exchange 4, text-line blocks 2, streams 2.
  testing_support::AllocationFailureGuard guard;
  // Six allocations come first, 4 for the layout exchange and 2 for the text lines, so the seventh
  // is the first stream block. A change in that order or number needs a new value here.
  platform::FailAllocationAt(7);
  // Render also checks that no message appears: losing the streams costs the data elements, not
  // the chart.
  const host::StoredChart& chart = Render(0, 8);
  EXPECT_EQ(chart.streamElementCount(), 0);
  EXPECT_FALSE(chart.textsOfKind(element_kind::kAxisLabels1).empty());
}

TEST_F(NestedCharts, FiveHundredLevelsStillGiveReadableLabels) {
  std::vector<std::string> a;
  std::vector<double> y;
  for (int level = 1; level <= 500; ++level) {
    for (int r = 0; r < 2; ++r) {
      a.push_back("L" + std::to_string(level));
      // Spreads the levels over 100 to 200, with the second replicate 3.5 higher. Level 3 gives
      // 111 % 101 = 10, so 110 and 113.5.
      y.push_back(100.0 + (level * 37 % 101) + r * 3.5);
    }
  }
  f.AddText("A", a);
  f.AddNumeric("Y", y);
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  const host::StoredChart& chart = Render(0, 8);
  // 500 bars, a stick for each of 1000 observations and one scatter. A single factor has no
  // enclosing groups, so there are no separators.
  EXPECT_EQ(chart.streamElementCount(), 500 + 1000 + 1);

  // Labels in one row stand apart by at least their widths.
  const double hx = chart_constants::kTextHeightScaleX * host::kDefaultChartFontSize;
  struct Label {
    double x, y, width;
  };
  std::vector<Label> labels;
  for (int e = 0; e < chart.elementCount(); ++e) {
    if (chart.elementKind(e) != element_kind::kAxisLabels1) continue;
    for (int p = chart.firstPointOf(e); p < chart.firstPointOf(e) + chart.elementPointCount(e);
         ++p) {
      labels.push_back({chart.pointValue(p, 0), chart.pointValue(p, 1),
                        chart.text(p).size() * chart_constants::kCharWidth * hx});
    }
  }
  EXPECT_GT(labels.size(), 10u);
  // With 500 levels only some can be labelled; the bounds ask for more than a handful but far
  // fewer than one per level.
  EXPECT_LT(labels.size(), 100u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      // Labels in different rows may overlap horizontally, so only pairs at about the same height
      // are compared.
      if (std::fabs(labels[i].y - labels[j].y) > 1e-3) continue;
      // These positions are centres, so two labels need half of each width between them: widths
      // 0.02 and 0.03 need 0.025.
      EXPECT_GE(std::fabs(labels[i].x - labels[j].x), (labels[i].width + labels[j].width) / 2)
          << chart.text(0) << " labels " << i << " and " << j << " overlap";
    }
  }
  ExpectSvg(chart, 1000);
  if (const char* directory = std::getenv("STATMODS_CHART_DIR")) {
    std::ofstream(std::string(directory) + "/means-500.svg") << host::RenderChartSvg(chart);
  }
}

// The bundled example's four charts. With STATMODS_CHART_DIR set, their SVGs are written there
// for looking at.
// A residual chart of a million cases draws what the eye can see: at most one mark per device
// pixel, a few megabytes however many cases there are.
TEST_F(NestedCharts, AResidualChartOfAMillionCasesDrawsOneMarkPerPixel) {
  const int n = 1000000;
  std::vector<double> y(n), a(n);
  for (int i = 0; i < n; ++i) {
    a[i] = i % 10;
    // Levels lie 3 apart, with a slow wave and a scatter below 0.25 within each. The LL matters: i
    // * 7919 reaches about 7.9 billion, more than a 32-bit int holds.
    y[i] = (i % 10) * 3.0 + std::sin(i * 0.001) + 0.25 * ((i * 7919LL) % 101) / 101.0;
  }
  f.AddNumeric("Y", y);
  f.AddNumeric("A", a);
  ASSERT_EQ(f.Create(0, "Y", "A").setUpResult, 1);
  for (int outputType : {9, 10, 11}) {
    SCOPED_TRACE(outputType);
    const host::StoredChart& chart = Render(0, outputType);
    // The stream still carries every case; the thinning to one mark per pixel happens only when
    // the SVG is made.
    ASSERT_EQ(chart.streamElementPoints(1), n);
    const std::string svg = host::RenderChartSvg(chart);
    EXPECT_LT(svg.size(), 20u << 20);
    const std::vector<std::pair<double, double>> marks = Marks(svg);
    EXPECT_TRUE(OnePerPixel(marks));
    // Needed beside OnePerPixel, which an empty drawing would also pass.
    EXPECT_GT(marks.size(), 100u) << "the scatter is still there";
    EXPECT_TRUE(IsWellFormedXml(svg));
  }
}

TEST_F(NestedCharts, BundledExampleDrawsAllFourCharts) {
  ASSERT_TRUE(host::ImportCsvText(nested_tool::ExampleWorksheetCsv(), f.host.worksheet()).ok);
  std::string factors;
  // Factor names are joined by line breaks, as in "A\nB"; here one follows the last name too.
  for (const std::string& name : nested_tool::ExampleFactorNames()) factors += name + "\n";
  ASSERT_EQ(f.Create(0, nested_tool::ExampleResponseName(), factors).setUpResult, 1);
  ASSERT_EQ(f.record(0).statusCode(), 0);
  const int cases = f.host.worksheet().rowCount();
  const char* directory = std::getenv("STATMODS_CHART_DIR");
  for (int t = 8; t <= 11; ++t) {
    const host::StoredChart& chart = Render(0, t);
    const std::string svg = host::RenderChartSvg(chart);
    EXPECT_TRUE(IsWellFormedXml(svg)) << t;
    int scatter = 0;
    for (int e = 0; e < chart.streamElementCount(); ++e) {
      // Stream kind 0 is the scatter, so bars, sticks and the zero line are not counted.
      if (chart.streamElementKind(e) == 0) scatter += chart.streamElementPoints(e);
    }
    // One mark per device pixel: the points of a pixel that holds a mark already are not drawn
    // again; by case number the 76 cases lie pixels apart, and every one is drawn.
    const std::vector<std::pair<double, double>> marks = Marks(svg);
    EXPECT_LE(static_cast<int>(marks.size()), scatter) << t;
    if (t == 11) {
      EXPECT_EQ(static_cast<int>(marks.size()), scatter);
    }
    EXPECT_TRUE(OnePerPixel(marks)) << t;
    // The means chart is left out because its scatter may show the means of nested levels, which
    // are fewer than the cases.
    if (t >= 9) {
      EXPECT_EQ(scatter, cases) << t;
    }
    if (directory != nullptr) {
      std::ofstream(std::string(directory) + "/nested-" + std::to_string(t) + ".svg") << svg;
    }
  }
}

}  // namespace
