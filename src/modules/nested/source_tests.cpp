// The denominator of source i's test: coefficients c_k of the mean squares of the sources
// k = i+1 .. S-1 with
//   sum over k of c_k * K[k][j] = K[i][j]   for every component j > i,
// where K[r][j] is the coefficient of component j in source r's expected mean square. K[r][j] is
// 0 for j < r, so the system is triangular and is solved component by component, outermost
// first. Its degrees of freedom are Satterthwaite's,
//   (sum c_k MS_k)^2 / sum (c_k MS_k)^2 / df_k.
// (Searle, Casella and McCulloch, Variance Components, Wiley, 1992, section 4.5; Satterthwaite,
// Biometrics Bulletin 2, 1946.)
#include "modules/nested/source_tests.h"

#include <algorithm>
#include <cmath>

#include "stats/f_upper_tail.h"

namespace {

// The coefficients come from expected-mean-square coefficients that carry rounding errors of a
// few units in the last place; a coefficient this close to an integer is that integer, so that a
// balanced design's denominator is the next mean square itself rather than 1 - 1e-16 times it
// plus 1e-16 times another.
constexpr double kIntegerSnap = 1.0e-10;
// The relative size below which an equation left over by a source without degrees of freedom
// counts as satisfied.
constexpr double kConsistency = 1.0e-9;

double Snapped(double value) {
  const double nearest = std::round(value);
  return std::fabs(value - nearest) <= kIntegerSnap * std::max(1.0, std::fabs(value)) ? nearest
                                                                                      : value;
}

}  // namespace

std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const double* sourceDf,
                                           const double* ems, int sourceCount, int factorCount) {
  const int S = sourceCount;
  auto k = [ems, S](int row, int component) { return ems[row * S + (S - 1 - component)]; };
  std::vector<SourceTest> tests;
  for (int i = 0; i < factorCount && i < S; ++i) {
    SourceTest test;
    test.source = i;
    test.numeratorMs = meanSquares[i];
    // A factor's degrees of freedom are below its number of levels, which a level code holds.
    test.numeratorDf = static_cast<int>(sourceDf[i]);
    test.coefficients.assign(static_cast<std::size_t>(S), 0.0);
    if (sourceDf[i] <= 0) {
      test.gap = SourceTestGap::kNoDegreesOfFreedom;
    } else if (i == S - 1) {
      test.gap = SourceTestGap::kNoInnerSource;
    }
    // A source without degrees of freedom has no mean square to use: its own equation is then
    // one the other sources must already satisfy.
    for (int j = i + 1; j < S && test.gap == SourceTestGap::kNone; ++j) {
      double rest = k(i, j);
      double scale = std::fabs(rest);
      for (int m = i + 1; m < j; ++m) {
        rest -= test.coefficients[m] * k(m, j);
        scale = std::max(scale, std::fabs(test.coefficients[m] * k(m, j)));
      }
      const double own = k(j, j);
      if (sourceDf[j] > 0 && own != 0.0) {
        test.coefficients[j] = Snapped(rest / own);
      } else if (std::fabs(rest) > kConsistency * scale) {
        test.gap = SourceTestGap::kNoMatchingCombination;
      }
    }
    if (test.gap == SourceTestGap::kNone) {
      double sum = 0.0;
      double spread = 0.0;
      int terms = 0;
      int onlyTerm = -1;
      for (int m = i + 1; m < S; ++m) {
        const double c = test.coefficients[m];
        if (c == 0.0) continue;
        const double part = c * meanSquares[m];
        sum += part;
        spread += part * part / sourceDf[m];
        ++terms;
        onlyTerm = m;
      }
      test.denominatorMs = sum;
      // One mean square alone keeps its own degrees of freedom, exactly.
      test.denominatorDf =
          terms == 1 ? sourceDf[onlyTerm] : (spread > 0.0 ? sum * sum / spread : 0.0);
      if (!(sum > 0.0)) {
        test.gap = SourceTestGap::kDenominatorNotPositive;
      } else if (!(test.denominatorDf >= 1.0)) {
        test.gap = SourceTestGap::kDenominatorDfBelowOne;
      } else {
        test.f = test.numeratorMs / sum;
        // The upper tail formed directly, exact to rounding at any size of the df.
        test.p = FUpperTail(test.f, test.numeratorDf, test.denominatorDf);
      }
    }
    tests.push_back(test);
  }
  return tests;
}

std::vector<SourceTest> ComputeSourceTests(const double* meanSquares, const std::int32_t* sourceDf,
                                           const double* ems, int sourceCount, int factorCount) {
  const std::vector<double> df(sourceDf, sourceDf + (sourceCount > 0 ? sourceCount : 0));
  return ComputeSourceTests(meanSquares, df.data(), ems, sourceCount, factorCount);
}

const char* SourceTestGapText(SourceTestGap gap) {
  switch (gap) {
    case SourceTestGap::kNone:
      return "";
    case SourceTestGap::kNoDegreesOfFreedom:
      return "the source has no degrees of freedom";
    case SourceTestGap::kNoInnerSource:
      return "no inner source to test against (one case per innermost level)";
    case SourceTestGap::kNoMatchingCombination:
      return "no combination of the inner mean squares has the expectation needed";
    case SourceTestGap::kDenominatorNotPositive:
      return "the denominator's mean square is not above 0";
    case SourceTestGap::kDenominatorDfBelowOne:
      return "the denominator's degrees of freedom are below 1";
  }
  return "";
}
