// The distribution module's computation over plain values: the filled parameter rows of a
// family, their moments and display ranges, and the density (or probability), distribution
// function, survival, hazard and quantile at given points.
#pragma once

#include <optional>
#include <vector>

#include "modules/distribution/distribution_families.h"
#include "stats/families.h"

// One filled parameter row, its derived entries prepared.
struct DistributionMember {
  int row = 0;  // 0..4 in the record
  double parameters[kFamilyRowLength] = {};
};

struct DistributionMembers {
  const FamilyChoiceEntry* family = nullptr;
  std::vector<DistributionMember> members;
  int status = 0;  // 0, or the status code that refuses the rows
};

// The rows of a family from the record's three parameter columns (five rows each; a blank entry
// is kMissingValue). Row 0 must be filled, rows 1 to 4 are filled or blank; every filled row
// must describe a member of the family, and a counting member must spread over at most
// kMostCountingValues whole numbers.
DistributionMembers ReadMembers(FamilyChoice choice, const double* first, const double* second,
                                const double* third);
constexpr double kMostCountingValues = 2000000.0;

struct MemberMoments {
  std::optional<double> mean;
  std::optional<double> sd;
  std::optional<double> skewness;
};
MemberMoments MomentsOf(const FamilyChoiceEntry& family, const DistributionMember& member);

// A range of values to show: the library's display range, widened where needed so that it runs
// from the 0.1% quantile to the 99.9% quantile at least.
struct DisplayRange {
  double lower;
  double upper;
};
DisplayRange DisplayRangeOf(const FamilyChoiceEntry& family, const DistributionMember& member);

// Density at x, or for a counting family the probability of x (0 at a value that is not a whole
// number); 0 outside the support.
double DensityAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x);
// P(X <= x), and P(X > x) from the family's survival function, which keeps its relative
// precision in the far upper tail.
double CdfAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x);
double SurvivalAt(const FamilyChoiceEntry& family, const DistributionMember& member, double x);
// Density over survival: f(x)/P(X > x), for a counting family P(X = x)/P(X >= x); nullopt where
// the survival is 0.
std::optional<double> HazardAt(const FamilyChoiceEntry& family, const DistributionMember& member,
                               double x);
// The smallest x with P(X <= x) >= p, for 0 < p < 1.
double QuantileAt(const FamilyChoiceEntry& family, const DistributionMember& member, double p);

// `count` evenly spaced points from lower to upper; for a counting family the whole numbers
// nearest to them, each once.
std::vector<double> TablePoints(const FamilyChoiceEntry& family, DisplayRange range, int count);

struct TableValue {
  double x;
  double density;
  double cdf;
};
// Density and distribution function at ascending points. For a counting family the distribution
// function is carried along the whole numbers from the first point, one probability per number.
std::vector<TableValue> TableValues(const FamilyChoiceEntry& family,
                                    const DistributionMember& member,
                                    const std::vector<double>& points);

// True for a value that the library returns as a marker, not as a number.
bool IsMarker(double value);
