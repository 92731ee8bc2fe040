// Coverage of the components' confidence intervals and size of the F tests, by simulation:
// 10,000 designs drawn from nested random models (balanced and unbalanced, two and three stages,
// components of 0 among them), each analysed by ComputeNestedAnalysis, then
// ComputeComponentIntervals at 95 % and ComputeSourceTests. Prints, per design, setting and
// source, the method used, the share of intervals that hold the true component beside 95 %, and
// the share of tests rejecting at 5 % (beside 5 % where the component is 0: the test's size;
// elsewhere its power). Fixed seed: the same table on every run of one standard library.
// Usage: coverage_simulation [DESIGNS]   (10,000 by default)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "modules/nested/component_intervals.h"
#include "modules/nested/nested_analysis.h"
#include "modules/nested/source_tests.h"

namespace {

constexpr double kLevel = 0.95;
constexpr double kTestLevel = 0.05;
constexpr unsigned kSeed = 20261220;

struct Shape {
  const char* name;
  // sizes[v]: how many levels of factor v (or cases, for the last entry) each enclosing level
  // holds, cycling through the list.
  std::vector<std::vector<int>> sizes;
};

struct Setting {
  std::vector<double> variances;  // per factor, outermost first; the residual's is 1
};

struct Cell {
  const Shape* shape;
  Setting setting;
};

// One simulated data set of a shape: a random effect per level at every stage, then the cases.
struct Sample {
  std::vector<double> y;
  std::vector<std::vector<double>> factors;
};

void Draw(const Shape& shape, const Setting& setting, std::mt19937_64& random, Sample& sample) {
  std::normal_distribution<double> normal(0.0, 1.0);
  const std::size_t V = shape.sizes.size() - 1;
  sample.y.clear();
  sample.factors.assign(V, {});
  std::vector<int> path(V);
  std::vector<std::size_t> turn(shape.sizes.size(), 0);
  auto walk = [&](auto&& self, std::size_t depth, double effect) -> void {
    const std::vector<int>& counts = shape.sizes[depth];
    const int count = counts[turn[depth]++ % counts.size()];
    for (int n = 0; n < count; ++n) {
      if (depth == V) {
        for (std::size_t v = 0; v < V; ++v) sample.factors[v].push_back(path[v]);
        sample.y.push_back(effect + normal(random));
      } else {
        path[depth] = n;
        self(self, depth + 1, effect + std::sqrt(setting.variances[depth]) * normal(random));
      }
    }
  };
  walk(walk, 0, 100.0);
}

NestedResults Analyse(const Sample& sample) {
  NestedInput input;
  input.caseCount = sample.y.size();
  input.response = sample.y.data();
  for (const std::vector<double>& values : sample.factors) {
    FactorValues factor;
    factor.numbers = values.data();
    input.factors.push_back(factor);
  }
  const std::size_t n = sample.y.size();
  std::vector<std::int32_t> included(n), order(n);
  std::vector<double> residuals(n);
  std::vector<std::vector<std::uint16_t>> codes(sample.factors.size(),
                                                std::vector<std::uint16_t>(n));
  NestedCaseArrays cases;
  cases.included = included.data();
  cases.sortOrder = order.data();
  cases.residuals = residuals.data();
  for (std::vector<std::uint16_t>& c : codes) cases.levelCodes.push_back(c.data());
  return ComputeNestedAnalysis(input, cases);
}

// Counts of one source in one cell.
struct Tally {
  std::map<std::string, int> methods;  // intervals per method
  int intervals = 0;
  int covered = 0;
  int gaps = 0;
  int tests = 0;
  int rejections = 0;
};

// Counts of one interval method over everything, for true components above 0 and of 0.
struct MethodTally {
  int intervals[2] = {0, 0};
  int covered[2] = {0, 0};
};

std::string Variances(const Setting& setting) {
  std::string text;
  for (double v : setting.variances) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    text += (text.empty() ? "" : ", ") + std::string(buffer);
  }
  return text + ", 1";
}

}  // namespace

int main(int argc, char** argv) {
  const int designs = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (designs <= 0) {
    std::fprintf(stderr, "usage: coverage_simulation [DESIGNS]  (a positive count)\n");
    return 2;
  }
  const Shape twoBalanced{"2-stage balanced 6 x 4", {{6}, {4}}};
  const Shape twoUnbalanced{"2-stage unbalanced 8 groups of 1-8", {{8}, {2, 5, 3, 8, 1, 4, 6, 3}}};
  const Shape threeBalanced{"3-stage balanced 5 x 3 x 2", {{5}, {3}, {2}}};
  const Shape threeUnbalanced{"3-stage unbalanced 6 x 1-4 x 1-4",
                              {{6}, {2, 3, 1, 4, 2, 3}, {1, 3, 2, 4, 2}}};
  const std::vector<Cell> cells = {
      {&twoBalanced, {{0.0}}},          {&twoBalanced, {{1.0}}},
      {&twoBalanced, {{4.0}}},          {&twoUnbalanced, {{0.0}}},
      {&twoUnbalanced, {{1.0}}},        {&twoUnbalanced, {{4.0}}},
      {&threeBalanced, {{0.0, 1.0}}},   {&threeBalanced, {{1.0, 0.0}}},
      {&threeBalanced, {{4.0, 1.0}}},   {&threeUnbalanced, {{0.0, 1.0}}},
      {&threeUnbalanced, {{1.0, 0.0}}}, {&threeUnbalanced, {{4.0, 1.0}}},
  };
  std::mt19937_64 random(kSeed);
  std::map<std::string, MethodTally> byMethod;
  int analysed = 0;
  std::printf("%d simulated designs, seed %u; intervals at %g %%, tests at %g %%\n\n", designs,
              kSeed, 100.0 * kLevel, 100.0 * kTestLevel);
  std::printf("%-34s %-14s %-9s %-34s %9s %8s %9s %9s\n", "design", "variances", "source",
              "interval method", "coverage", "gaps", "rejects", "nominal");
  Sample sample;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const Cell& cell = cells[c];
    const int runs = designs / static_cast<int>(cells.size()) +
                     (static_cast<int>(c) < designs % static_cast<int>(cells.size()) ? 1 : 0);
    const std::size_t V = cell.setting.variances.size();
    std::vector<Tally> tallies(V + 1);
    for (int run = 0; run < runs; ++run) {
      Draw(*cell.shape, cell.setting, random, sample);
      NestedResults results = Analyse(sample);
      if (results.status != 0 || results.sourceCount != static_cast<int>(V) + 1) continue;
      ++analysed;
      SetIntervalLevel(results, kLevel);
      const std::vector<ComponentInterval>& intervals = IntervalsOf(results);
      const std::vector<SourceTest>& tests = TestsOf(results);
      for (std::size_t s = 0; s <= V; ++s) {
        const double truth = s < V ? cell.setting.variances[s] : 1.0;
        Tally& tally = tallies[s];
        const ComponentInterval& interval = intervals[s];
        if (interval.gap != IntervalGap::kNone) {
          ++tally.gaps;
        } else {
          const std::string method = IntervalMethodText(interval.method);
          const bool covered = interval.lower <= truth && truth <= interval.upper;
          ++tally.methods[method];
          ++tally.intervals;
          tally.covered += covered ? 1 : 0;
          const int zero = truth == 0.0 ? 1 : 0;
          ++byMethod[method].intervals[zero];
          byMethod[method].covered[zero] += covered ? 1 : 0;
        }
        if (s < V && tests[s].gap == SourceTestGap::kNone) {
          ++tally.tests;
          tally.rejections += tests[s].p < kTestLevel ? 1 : 0;
        }
      }
    }
    for (std::size_t s = 0; s <= V; ++s) {
      const Tally& tally = tallies[s];
      std::string methods;
      for (const auto& [method, count] : tally.methods) {
        methods += (methods.empty() ? "" : " / ") + method;
      }
      char coverage[16] = "-";
      if (tally.intervals > 0) {
        std::snprintf(coverage, sizeof coverage, "%.1f %%",
                      100.0 * tally.covered / tally.intervals);
      }
      char gaps[16];
      std::snprintf(gaps, sizeof gaps, "%d", tally.gaps);
      char rejects[16] = "-";
      char nominal[32] = "95 %";
      if (s < V && tally.tests > 0) {
        std::snprintf(rejects, sizeof rejects, "%.1f %%", 100.0 * tally.rejections / tally.tests);
        std::snprintf(nominal, sizeof nominal, "95 %% / %s",
                      cell.setting.variances[s] == 0.0 ? "5 %" : "power");
      }
      const std::string source = s < V ? std::string(1, static_cast<char>('A' + s)) : "Residual";
      std::printf("%-34s %-14s %-9s %-34s %9s %8s %9s %9s\n", s == 0 ? cell.shape->name : "",
                  s == 0 ? Variances(cell.setting).c_str() : "", source.c_str(), methods.c_str(),
                  coverage, gaps, rejects, nominal);
    }
  }
  std::printf("\nBy interval method (all designs, %d analysed; nominal 95 %%):\n", analysed);
  for (const auto& [method, tally] : byMethod) {
    std::string line = "  " + method + ":";
    const char* kinds[] = {"component above 0", "component 0"};
    for (int zero = 0; zero < 2; ++zero) {
      if (tally.intervals[zero] == 0) continue;
      char part[96];
      std::snprintf(part, sizeof part, " %s %d intervals, coverage %.1f %%;", kinds[zero],
                    tally.intervals[zero], 100.0 * tally.covered[zero] / tally.intervals[zero]);
      line += part;
    }
    line.back() = '\n';
    std::fputs(line.c_str(), stdout);
  }
  std::printf(
      "Satterthwaite's interval exists only for an estimate above 0 and then lies above 0: it "
      "never\nholds a component of 0 (the gaps are the estimates at or below 0).\n");
  return 0;
}
