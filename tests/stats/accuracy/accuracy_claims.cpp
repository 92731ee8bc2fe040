/*
 * Builds the table of claims on the first lookup and serves pointers into it. Claims with fixed
 * figures come from Simple, which derives the words and the bound from the same two numbers. Where
 * the bound depends on the arguments, the words are written by hand beside a lambda, and the two
 * must be changed together. MakeClaims then adds four claims for each entry of kFamilies. The
 * lambdas read arguments by their position in the reference rows, where a family routine's first
 * argument is its code.
 */
#include "accuracy/accuracy_claims.h"

#include <cmath>
#include <vector>

#include "accuracy/accuracy_measure.h"

namespace {

// Values below the smallest normal double have fewer digits than a relative bound asks for;
// every bound allows this much besides.
constexpr double kSubnormalFloor = 1e-320;

std::string Figure(double value) {
  return CompactNumber(value, 2);
}

// "relative R" or "absolute A" or "relative R, absolute A" (the larger of the two applies).
std::string Words(double relative, double absolute) {
  // Two figures of 0 leave the text empty; 0 with 7.5e-8 gives "absolute 7.5e-8".
  std::string text;
  if (relative > 0.0) text = "relative " + Figure(relative);
  if (absolute > 0.0) text += (text.empty() ? "absolute " : ", absolute ") + Figure(absolute);
  return text;
}

AccuracyClaim Simple(const char* routine, int family, double relative, double absolute,
                     const std::string& note = "") {
  return {routine, family, Words(relative, absolute) + note,
          [relative, absolute](const double*, double exact) {
            // The figures are captured by value because the bound outlives this call. The floor is
            // added after the maximum, so a purely relative claim still allows 1e-320 where the
            // exact value is 0.
            return std::fmax(relative * std::fabs(exact), absolute) + kSubnormalFloor;
          }};
}

// The region where FCdf keeps its published quadrature (f_distribution.cpp).
bool FCdfByQuadrature(double a, double b) {
  return a >= 4.0 && a <= 7.0 && b >= 4.0 && b <= 1e6;
}

// AS 190's region in StudentizedRangeCdf (studentized_range.cpp): nu >= 3, r <= 20 and a
// probability within [1e-3, 1 - 1e-3].
bool As190Region(double nu, double r, double p) {
  // r = 2 is left out so that the caller's next line gives it the t-based figure: at nu = 10, r =
  // 2 and p = 0.5 the bound is 6e-7 * 0.5 = 3e-7, not 5e-5.
  return nu >= 3.0 && r <= 20.0 && r > 2.0 && p >= 1e-3 && p <= 1.0 - 1e-3;
}

// StudentTQuantile's relative bound at df: Hill's approximation from 3 df errs the most just
// above 3 (1.5e-5 measured at df = 3), falling to 3e-7 at 20; below 3 a search on StudentTCdf.
double StudentTQuantileBound(double df) {
  if (df >= 3.0 && df < 5.0) return 2e-5;
  if (df >= 5.0 && df < 10.0) return 8e-6;
  return 2e-6;
}
// Shared by StudentTQuantile and the quantile of family 17. The figures repeat those of
// StudentTQuantileBound by hand, so a change there must be made here too.
constexpr const char* kStudentTQuantileWords =
    "relative 2e-5 from 3 to 5 df, 8e-6 from 5 to 10 (Hill's), 2e-6 elsewhere (from 10 Hill's, "
    "below 3 a search on StudentTCdf)";

// The claims of one family, each a relative and an absolute figure (the larger applies).
struct FamilyFigures {
  int code;
  double density[2];
  double cdf[2];
  double survival[2];
  // Two zeros stand for a count that must be hit exactly, except for code 3, whose claim
  // MakeClaims writes itself.
  double quantile[2];
  const char* note;  // why a figure is what it is, where it is not rounding
};

// clang-format off
const FamilyFigures kFamilies[] = {
    {0, {1e-13, 0}, {1e-15, 0}, {1e-13, 0}, {1e-15, 0}, ""},
    {1, {2e-13, 0}, {5e-14, 0}, {2e-13, 0}, {1e-15, 1e-15}, ""},
    {2, {5e-13, 0}, {5e-13, 0}, {5e-13, 0}, {5e-8, 0}, " (the quantile from NormalQuantile's)"},
    {3, {1e-13, 0}, {1e-15, 0}, {1e-15, 0}, {0, 0}, ""},
    {4, {5e-13, 0}, {1e-13, 0}, {5e-13, 0}, {5e-14, 0}, ""},
    {5, {2e-13, 0}, {2e-13, 0}, {1e-12, 0}, {0, 0}, ""},
    {6, {1e-6, 0}, {3e-11, 0}, {3e-11, 0}, {1e-7, 0}, " (the density's ln B through LogGamma)"},
    {7, {4e-7, 0}, {3e-7, 0}, {3e-7, 0}, {1e-6, 0}, " (LogGamma below 2, as ChiSquareCdf)"},
    {8, {2e-13, 0}, {3e-13, 0}, {1e-13, 0}, {1e-10, 0}, ""},
    {9, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, {0, 0}, ""},
    {10, {2e-13, 0}, {1e-13, 0}, {1e-13, 0}, {0, 0}, ""},
    {11, {1e-12, 0}, {1e-6, 0}, {3e-9, 0}, {1e-6, 0}, " (FCdf's quadrature; the others as FUpperTail, FQuantile)"},
    {12, {4e-7, 0}, {3e-7, 0}, {3e-7, 0}, {1e-6, 0}, " (LogGamma below 2, as ChiSquareCdf)"},
    {13, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, {1e-15, 1e-15}, ""},
    {14, {1e-13, 0}, {1e-13, 0}, {1e-13, 0}, {1e-15, 1e-15}, ""},
    {15, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, {0, 0}, ""},
    {16, {1e-13, 0}, {1e-15, 0}, {1e-14, 0}, {0, 0}, ""},
    {17, {7e-7, 0}, {6e-7, 0}, {6e-7, 0}, {2e-6, 0}, " (as StudentTCdf and StudentTQuantile)"},
    {18, {1e-15, 0}, {1e-15, 0}, {5e-14, 0}, {1e-15, 0}, ""},
    {19, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, ""},
    {20, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, {1e-15, 0}, ""},
    {21, {2e-13, 0}, {1e-13, 0}, {2e-13, 0}, {0, 0}, ""},
};
// clang-format on

std::vector<AccuracyClaim> MakeClaims() {
  std::vector<AccuracyClaim> claims = {
      Simple("NormalCdf", -1, 0.0, 7.5e-8, " (A&S 26.2.17; NormalUpperTail for relative tails)"),
      Simple("NormalCdfScaled", -1, 0.0, 7.5e-8, " (as NormalCdf)"),
      Simple("NormalUpperTail", -1, 1e-15, 0.0),
      {"NormalQuantile", -1,
       "absolute 1.5e-8 (AS 70); relative 1e-15 where |x| < 0.05 and for tails below 1e-20",
       [](const double* a, double exact) {
         // Near the median an absolute 1.5e-8 would say little about a small x: at x = 0.01 the
         // bound is 1e-17 instead. Only the lower tail is tested, since the largest double below 1
         // still leaves an upper tail of about 1.1e-16.
         const bool relative = std::fabs(exact) < 0.05 || a[0] < 1e-20;
         return (relative ? 1e-15 * std::fabs(exact) : 1.5e-8) + kSubnormalFloor;
       }},
      {"NormalQuantileScaled", -1, "absolute 1.5e-8 sd (as NormalQuantile)",
       [](const double* a, double exact) {
         // The approximation's error scales with the standard deviation a[2]. The second term
         // covers rounding where the mean dwarfs it: mean 1e9 and sd 1 allow about 1.5e-8 + 1e-6.
         return 1.5e-8 * a[2] + 1e-15 * std::fabs(exact) + kSubnormalFloor;
       }},
      {"Gamma", -1,
       "relative 3e-7 up to 2 and through the recurrence below (A&S 6.1.36), 2e-13 above",
       [](const double* a, double exact) {
         return (a[0] > 2.0 ? 2e-13 : 3e-7) * std::fabs(exact) + kSubnormalFloor;
       }},
      {"LogGamma", -1,
       "absolute 3.4e-7 up to 2 (A&S 6.1.36), 2e-14 up to 20; relative 1e-15 beyond",
       [](const double* a, double exact) {
         // ln Gamma is 0 at 1 and 2, where a relative bound would vanish, so the figures stay
         // absolute up to 20. At 100, where the value is about 359, the bound is about 3.6e-13.
         if (a[0] <= 2.0) return 3.4e-7;
         return a[0] <= 20.0 ? 2e-14 : 1e-15 * std::fabs(exact);
       }},
      Simple("IncompleteBeta", -1, 4e-7, 0.0, " (LogGamma below 2 in the published series)"),
      Simple("StudentTCdf", -1, 6e-7, 0.0, " (as IncompleteBeta)"),
      {"StudentTQuantile", -1, kStudentTQuantileWords,
       [](const double* a, double exact) {
         return StudentTQuantileBound(a[1]) * std::fabs(exact) + kSubnormalFloor;
       }},
      Simple("ChiSquareCdf", -1, 3e-7, 0.0, " (LogGamma below 2 at the sums' first terms)"),
      Simple("ChiSquareUpperTail", -1, 3e-7, 0.0, " (as ChiSquareCdf)"),
      Simple("ChiSquareQuantile", -1, 1e-6, 0.0, " (ChiSquareCdf's error over the shape)"),
      Simple("FDensity", -1, 1e-12, 0.0),
      {"FCdf", -1,
       "relative 1e-6 with the published quadrature (4 <= a <= 7, 4 <= b <= 1e6, lower tails "
       "from 1e-5), 3e-9 elsewhere (as FUpperTail)",
       [](const double* a, double exact) {
         // With a = 5 and b = 10, an exact 0.5 allows 5e-7, while an exact 1e-6 lies below the
         // quadrature's limit and allows only 3e-15.
         const bool quadrature = FCdfByQuadrature(a[1], a[2]) && exact >= 1e-5;
         return (quadrature ? 1e-6 : 3e-9) * std::fabs(exact) + kSubnormalFloor;
       }},
      Simple("FUpperTail", -1, 3e-9, 0.0),
      {"FQuantile", -1,
       "relative 1e-6 from Hill's t quantile (a = 1, b >= 20, p >= 1/2 or b = 1, a >= 20, "
       "p <= 1/2), 1e-7 otherwise",
       [](const double* a, double exact) {
         // F with a = 1 is the square of a t variable with b df. Exchanging a and b takes the
         // reciprocal and turns p into 1 - p, hence the mirrored second condition.
         const bool hill = (a[1] == 1.0 && a[2] >= 20.0 && a[0] >= 0.5) ||
                           (a[2] == 1.0 && a[1] >= 20.0 && a[0] <= 0.5);
         return (hill ? 1e-6 : 1e-7) * std::fabs(exact) + kSubnormalFloor;
       }},
      Simple("BetaQuantile", -1, 1e-7, 0.0, " (the search's 1e-10 of the tail over the shape)"),
      Simple("NoncentralFCdf", -1, 3e-9, 0.0, " (its incomplete beta values as FUpperTail's)"),
      Simple("NoncentralFUpperTail", -1, 3e-9, 0.0, " (as NoncentralFCdf)"),
      Simple("NoncentralTCdf", -1, 1e-9, 0.0),
      Simple("NoncentralTUpperTail", -1, 1e-9, 0.0),
      {"StudentizedRangeCdf", -1,
       "absolute 5e-5 with AS 190 (nu >= 3, r <= 20, P in [1e-3, 1 - 1e-3]); relative 6e-7 "
       "for r = 2 (as StudentTCdf), 5e-8 elsewhere",
       [](const double* a, double exact) {
         // The exact probability picks the region, so a wrong result cannot move itself under the
         // looser bound.
         if (As190Region(a[0], a[1], exact)) return 5e-5;
         return (a[1] == 2.0 ? 6e-7 : 5e-8) * std::fabs(exact) + kSubnormalFloor;
       }},
      {"StudentizedRangeUpperTail", -1, "relative 6e-7 for r = 2 (as StudentTCdf), 5e-8 otherwise",
       [](const double* a, double exact) {
         return (a[1] == 2.0 ? 6e-7 : 5e-8) * std::fabs(exact) + kSubnormalFloor;
       }},
      {"StudentizedRangeQuantile", -1,
       "relative 5e-4 with AS 190.1 (nu >= 3, r <= 20, 0.90 <= p <= 0.99), as StudentTQuantile "
       "for r = 2, 1e-9 elsewhere from nu = 1, 5e-8 below (StudentizedRangeCdf's error over a "
       "flat density)",
       [](const double* a, double exact) {
         const bool tuned = a[0] >= 3.0 && a[1] <= 20.0 && a[2] >= 0.9 && a[2] <= 0.99;
         const double elsewhere = a[0] >= 1.0 ? 1e-9 : 5e-8;
         // r = 2 is decided first: nu = 10 and p = 0.95 allow 2e-6 there, but 5e-4 at r = 3, and
         // 1e-9 at r = 3 with p = 0.5.
         const double relative =
             a[1] == 2.0 ? StudentTQuantileBound(a[0]) : (tuned ? 5e-4 : elsewhere);
         return relative * std::fabs(exact) + kSubnormalFloor;
       }},
      {"StudentizedRangeStart", -1,
       "a starting value (AS 190.2): relative 0.1 from nu = 2, 0.5 below",
       [](const double* a, double exact) { return (a[0] >= 2.0 ? 0.1 : 0.5) * std::fabs(exact); }},
  };
  for (const FamilyFigures& f : kFamilies) {
    claims.push_back(Simple("FamilyDensity", f.code, f.density[0], f.density[1], f.note));
    claims.push_back(Simple("FamilyCdf", f.code, f.cdf[0], f.cdf[1], f.note));
    claims.push_back(Simple("FamilySurvival", f.code, f.survival[0], f.survival[1], f.note));
    // Codes 17 and 3 must come before the test for zero figures: code 3 has {0, 0} in the table
    // and would otherwise be held to an exact match. Code 17's bound varies with df, which one
    // pair of figures cannot express.
    if (f.code == 17) {
      claims.push_back({"FamilyQuantile", f.code, std::string(kStudentTQuantileWords),
                        [](const double* a, double exact) {
                          return StudentTQuantileBound(a[1]) * std::fabs(exact) + kSubnormalFloor;
                        }});
    } else if (f.code == 3) {
      claims.push_back({"FamilyQuantile", f.code, "absolute 1.5e-8 sd (as NormalQuantile)",
                        [](const double* a, double exact) {
                          return 1.5e-8 * a[2] + 1e-15 * std::fabs(exact) + kSubnormalFloor;
                        }});
    } else if (f.quantile[0] == 0.0 && f.quantile[1] == 0.0) {
      // No floor is added here, so any difference at all becomes an infinite ratio in
      // MeasureAccuracy.
      claims.push_back(
          {"FamilyQuantile", f.code, "exact (a count)", [](const double*, double) { return 0.0; }});
    } else {
      claims.push_back(Simple("FamilyQuantile", f.code, f.quantile[0], f.quantile[1], f.note));
    }
  }
  return claims;
}

}  // namespace

// The table is never changed once built, so the pointer stays valid for the rest of the run and
// callers may keep it. Name and family must both match: a family routine looked up with -1 finds
// nothing.
const AccuracyClaim* FindAccuracyClaim(const char* routine, int family) {
  static const std::vector<AccuracyClaim> kClaims = MakeClaims();
  for (const AccuracyClaim& claim : kClaims) {
    if (claim.routine == routine && claim.family == family) return &claim;
  }
  return nullptr;
}
