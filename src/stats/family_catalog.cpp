/*
 * Holds a constant table with one row per distribution family and answers two lookups on it. One
 * goes from a family code to its row by using the code as the array index; the other goes from a
 * typed name to a code by scanning the rows in order and comparing loosely. The two agree only
 * while each row stands at the position equal to its own code, so a new family has to go in at its
 * code's place. Nothing is built at run time or changed afterwards, so calls may come in any
 * order.
 */
#include "stats/family_catalog.h"

#include <cstddef>

namespace {

// The two constants name the values of the `whole` field, so that a row shows at its end whether
// fractions are allowed.
constexpr bool kReal = false;
constexpr bool kWhole = true;

// Fills the slots past a row's parameterCount. Its strings are null, so a reader has to stop at
// parameterCount before using them.
constexpr FamilyParameterInfo kNoParameter = {nullptr, nullptr, nullptr, kReal};

// The ranges are those of FamilyRowAdmissible (families.cpp); "finite" is implied throughout.
constexpr FamilyInfo kCatalog[kFamilyCount] = {
    {kFamilyExponential,
     "exponential",
     {"exp"},
     1,
     {{"mean", "mean of X (1/rate)", "> 0", kReal}, kNoParameter, kNoParameter},
     "pexp(x, rate = 1/p0)"},
    {kFamilySmallestExtremeValue,
     "smallest extreme value",
     {"sev", "minimum extreme value", "gumbel minimum"},
     2,
     {{"location", "location mu (the mode)", "any number", kReal},
      {"scale", "scale beta", "> 0", kReal},
      kNoParameter},
     "no base R function: 1 - exp(-exp((x - p0)/p1)); -X is Gumbel"},
    {kFamilyLognormal,
     "lognormal",
     {"log-normal", "lnorm"},
     2,
     {{"mean", "mean of X (not of ln X)", "> 0", kReal},
      {"sd", "standard deviation of X (not of ln X)", "> 0", kReal},
      kNoParameter},
     "plnorm(x, meanlog = log(p0^2/sqrt(p0^2 + p1^2)), sdlog = sqrt(log(1 + p1^2/p0^2)))"},
    {kFamilyNormal,
     "normal",
     {"gaussian", "norm"},
     2,
     {{"mean", "mean", "any number", kReal},
      {"sd", "standard deviation", "> 0", kReal},
      kNoParameter},
     "pnorm(x, mean = p0, sd = p1)"},
    {kFamilyWeibull,
     "Weibull",
     {},
     2,
     {{"shape", "shape k", "> 0", kReal}, {"scale", "scale eta", "> 0", kReal}, kNoParameter},
     "pweibull(x, shape = p0, scale = p1)"},
    {kFamilyPoisson,
     "Poisson",
     {"pois"},
     1,
     {{"mean", "mean lambda", "> 0", kReal}, kNoParameter, kNoParameter},
     "ppois(x, lambda = p0)"},
    {kFamilyBeta,
     "beta",
     {},
     2,
     {{"a", "first shape (shape1)", "> 0", kReal},
      {"b", "second shape (shape2)", "> 0", kReal},
      kNoParameter},
     "pbeta(x, shape1 = p0, shape2 = p1)"},
    {kFamilyChiSquare,
     "chi-square",
     {"chisq", "chi2", "chi-squared"},
     1,
     {{"df", "degrees of freedom nu", "> 0", kReal}, kNoParameter, kNoParameter},
     "pchisq(x, df = p0)"},
    {kFamilyErlang,
     "Erlang",
     {},
     2,
     {{"shape", "shape k (the number of exponential stages)", ">= 1", kWhole},
      {"rate", "rate r (1/scale)", "> 0", kReal},
      kNoParameter},
     "pgamma(x, shape = p0, rate = p1)"},
    {kFamilyBernoulli,
     "Bernoulli",
     {},
     1,
     {{"p", "probability of a 1", "0 <= p <= 1", kReal}, kNoParameter, kNoParameter},
     "pbinom(x, size = 1, prob = p0)"},
    {kFamilyBinomial,
     "binomial",
     {"binom"},
     2,
     {{"p", "probability of a success", "0 < p < 1", kReal},
      {"n", "number of trials", "0 to 1000000", kWhole},
      kNoParameter},
     "pbinom(x, size = p1, prob = p0) (R names the trials first)"},
    {kFamilyF,
     "F",
     {"fisher", "fisher f", "snedecor"},
     2,
     {{"df1", "numerator degrees of freedom nu1", "> 0", kReal},
      {"df2", "denominator degrees of freedom nu2", "> 0", kReal},
      kNoParameter},
     "pf(x, df1 = p0, df2 = p1)"},
    {kFamilyGamma,
     "gamma",
     {},
     2,
     {{"shape", "shape k", "> 0", kReal}, {"rate", "rate r (1/scale)", "> 0", kReal}, kNoParameter},
     "pgamma(x, shape = p0, rate = p1)"},
    {kFamilyLaplace,
     "Laplace",
     {"double exponential"},
     2,
     {{"location", "location mu (mean and median)", "any number", kReal},
      {"rate", "rate r (1/scale)", "> 0", kReal},
      kNoParameter},
     "no base R function: its density is p1/2 exp(-p1 |x - p0|)"},
    {kFamilyLogistic,
     "logistic",
     {"logis"},
     2,
     {{"mean", "mean mu", "any number", kReal},
      {"sd", "standard deviation sigma", "> 0", kReal},
      kNoParameter},
     "plogis(x, location = p0, scale = p1 * sqrt(3)/pi)"},
    {kFamilyDiscreteUniform,
     "discrete uniform",
     {},
     2,
     {{"lowest", "lowest value", "whole, |lowest| <= 2^53", kWhole},
      {"highest", "highest value", ">= lowest, whole, <= 2^53", kWhole},
      kNoParameter},
     "no base R function: (floor(x) - p0 + 1)/(p1 - p0 + 1) between the ends"},
    {kFamilyGeometric,
     "geometric",
     {"geom"},
     1,
     {{"p", "probability of a success", "0 < p < 1", kReal}, kNoParameter, kNoParameter},
     "pgeom(x, prob = p0) (the failures before the first success)"},
    {kFamilyStudentT,
     "Student t",
     {"t", "student", "student's t"},
     1,
     {{"df", "degrees of freedom nu", "> 0", kReal}, kNoParameter, kNoParameter},
     "pt(x, df = p0)"},
    {kFamilyPareto,
     "Pareto",
     {},
     1,
     {{"shape", "shape alpha (support x >= 1)", "> 0", kReal}, kNoParameter, kNoParameter},
     "no base R function: 1 - x^(-p0) for x >= 1"},
    {kFamilyTriangular,
     "triangular",
     {"triangle"},
     3,
     {{"lowest", "lowest value", "any number", kReal},
      {"mode", "most likely value", "lowest to highest", kReal},
      {"highest", "highest value", "> lowest", kReal}},
     "no base R function"},
    {kFamilyUniform,
     "continuous uniform",
     {"uniform", "unif", "rectangular"},
     2,
     {{"lowest", "lowest value", "any number", kReal},
      {"highest", "highest value", "> lowest", kReal},
      kNoParameter},
     "punif(x, min = p0, max = p1)"},
    {kFamilyNegativeBinomial,
     "negative binomial",
     {"nbinom", "negbin", "pascal"},
     2,
     {{"p", "probability of a success", "0 < p < 1", kReal},
      {"r", "successes awaited (X counts the trials up to the r-th)", "> 0", kReal},
      kNoParameter},
     "pnbinom(x - p1, size = p1, prob = p0) (R counts the failures)"},
};

// The letters and digits of a name, in lower case.
bool SameName(std::string_view a, const char* b) {
  // The apostrophe is skipped too, so "students t" finds the alias "student's t".
  auto skip = [](char c) { return c == ' ' || c == '-' || c == '_' || c == '\''; };
  // Only A to Z are folded, whatever the locale; digits and other bytes must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // `a` carries its own length and need not end in a null character, so it is walked by index,
  // while `b` ends at its null.
  std::size_t i = 0;
  const char* j = b;
  for (;;) {
    while (i < a.size() && skip(a[i])) ++i;
    while (*j != '\0' && skip(*j)) ++j;
    // Separators are skipped before this test, so trailing ones don't count: "t-" equals "t". Both
    // names must end together, so "chi" does not match "chisq".
    if (i == a.size() || *j == '\0') return i == a.size() && *j == '\0';
    if (lower(a[i]) != lower(*j)) return false;
    ++i;
    ++j;
  }
}

}  // namespace

const FamilyInfo* FamilyInfoOf(DistributionFamily family) {
  // The bounds test comes before the indexing, so the -1 of a failed name search gives nullptr
  // here.
  if (family < 0 || family >= kFamilyCount) return nullptr;
  // The row has static storage: the pointer stays valid for the whole run and the caller must not
  // free it.
  return &kCatalog[family];
}

// The first match in catalog order wins, so an alias repeated in a later row would never be
// reached. Whole names are compared, not parts: "uniform" passes over "discrete uniform" and finds
// the continuous family through its alias.
DistributionFamily FindFamilyByName(std::string_view name) {
  for (const FamilyInfo& info : kCatalog) {
    if (SameName(name, info.name)) return info.code;
    for (const char* alias : info.aliases) {
      // Slots a row leaves out are null and must not reach SameName, which dereferences its second
      // argument.
      if (alias != nullptr && SameName(name, alias)) return info.code;
    }
  }
  // An empty name, or one made only of separators, also ends here, since every catalog name
  // contains a letter.
  return -1;
}
