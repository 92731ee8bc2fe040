#include "cli/eval/eval_functions.h"

#include "stats/distributions.h"

namespace statmod_cli {

namespace {

int One(double value, double* results) {
  results[0] = value;
  return 1;
}

// The family routines take CODE P0 P1 P2 and, but for FamilyRange, a value; the row is
// prepared as the module does before it calls them.
struct FamilyCall {
  DistributionFamily code;
  double row[kFamilyRowLength];
};

FamilyCall PrepareRow(const double* arguments) {
  FamilyCall call{static_cast<DistributionFamily>(arguments[0]),
                  {arguments[1], arguments[2], arguments[3], 0.0}};
  PrepareFamilyParameters(call.code, call.row, 1);
  return call;
}

// A family routine's value at a[4] for the prepared row of family a[0].
template <double (*Routine)(DistributionFamily, int, const double*, double)>
int EvalFamilyValue(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  return One(Routine(call.code, 0, call.row, a[4]), r);
}
int EvalFamilyRange(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  // Lower first, then upper; a code outside 0..21 writes nothing, which shows as the marker.
  double upper = kUndefinedResult;
  double lower = kUndefinedResult;
  FamilyRange(call.code, 0, call.row, &upper, &lower);
  r[0] = lower;
  r[1] = upper;
  return 2;
}

int EvalStudentizedRangeCdf(const double* a, int count, double* r) {
  return One(StudentizedRangeCdf(a[0], a[1], a[2], count > 3 ? a[3] : kRangeStandardStep), r);
}

// The family code must be a whole number (or a family's name); the check is in eval_line.cpp.
const EvalFunction kFunctions[] = {
    {"NormalCdf", "x", 1, 1, "n",
     [](const double* a, int, double* r) { return One(NormalCdf(a[0]), r); }},
    {"NormalCdfScaled", "x mean sd", 3, 3, "nn+",
     [](const double* a, int, double* r) { return One(NormalCdfScaled(a[0], a[1], a[2]), r); }},
    {"NormalUpperTail", "x", 1, 1, "n",
     [](const double* a, int, double* r) { return One(NormalUpperTail(a[0]), r); }},
    {"NormalQuantile", "p", 1, 1, "o",
     [](const double* a, int, double* r) { return One(NormalQuantile(a[0]), r); }},
    {"NormalQuantileScaled", "p mean sd", 3, 3, "on+",
     [](const double* a, int, double* r) {
       return One(NormalQuantileScaled(a[0], a[1], a[2]), r);
     }},
    {"Gamma", "x", 1, 1, "n", [](const double* a, int, double* r) { return One(Gamma(a[0]), r); }},
    {"LogGamma", "x", 1, 1, "n",
     [](const double* a, int, double* r) { return One(LogGamma(a[0]), r); }},
    {"IncompleteBeta", "x a b", 3, 3, "n+B",
     [](const double* a, int, double* r) { return One(IncompleteBeta(a[0], a[1], a[2]), r); }},
    {"StudentTCdf", "t df", 2, 2, "n+",
     [](const double* a, int, double* r) { return One(StudentTCdf(a[0], a[1]), r); }},
    {"StudentTQuantile", "p df", 2, 2, "o+",
     [](const double* a, int, double* r) { return One(StudentTQuantile(a[0], a[1]), r); }},
    {"ChiSquareCdf", "x df", 2, 2, "n+",
     [](const double* a, int, double* r) { return One(ChiSquareCdf(a[0], a[1]), r); }},
    {"ChiSquareUpperTail", "x df", 2, 2, "n+",
     [](const double* a, int, double* r) { return One(ChiSquareUpperTail(a[0], a[1]), r); }},
    {"ChiSquareQuantile", "p df", 2, 2, "o+",
     [](const double* a, int, double* r) { return One(ChiSquareQuantile(a[0], a[1]), r); }},
    {"FDensity", "x a b", 3, 3, "0++",
     [](const double* a, int, double* r) { return One(FDensity(a[0], a[1], a[2]), r); }},
    {"FCdf", "x a b", 3, 3, "n+B",
     [](const double* a, int, double* r) { return One(FCdf(a[0], a[1], a[2]), r); }},
    {"FUpperTail", "f a b", 3, 3, "n+B",
     [](const double* a, int, double* r) { return One(FUpperTail(a[0], a[1], a[2]), r); }},
    {"FQuantile", "p a b", 3, 3, "o+B",
     [](const double* a, int, double* r) { return One(FQuantile(a[0], a[1], a[2]), r); }},
    {"BetaQuantile", "p a b", 3, 3, "c+B",
     [](const double* a, int, double* r) { return One(BetaQuantile(a[0], a[1], a[2]), r); }},
    {"NoncentralFCdf", "x a b phi", 4, 4, "n+Bn",
     [](const double* a, int, double* r) {
       return One(NoncentralFCdf(a[0], a[1], a[2], a[3]), r);
     }},
    {"NoncentralFUpperTail", "x a b phi", 4, 4, "n+Bn",
     [](const double* a, int, double* r) {
       return One(NoncentralFUpperTail(a[0], a[1], a[2], a[3]), r);
     }},
    {"NoncentralTCdf", "t df delta", 3, 3, "n+d",
     [](const double* a, int, double* r) { return One(NoncentralTCdf(a[0], a[1], a[2]), r); }},
    {"NoncentralTUpperTail", "t df delta", 3, 3, "n+d",
     [](const double* a, int, double* r) {
       return One(NoncentralTUpperTail(a[0], a[1], a[2]), r);
     }},
    {"StudentizedRangeCdf", "nu r q [step]", 3, 4, "+rns", EvalStudentizedRangeCdf},
    {"StudentizedRangeUpperTail", "nu r q", 3, 3, "+rn",
     [](const double* a, int, double* r) {
       return One(StudentizedRangeUpperTail(a[0], a[1], a[2]), r);
     }},
    {"StudentizedRangeQuantile", "nu r p", 3, 3, "+ro",
     [](const double* a, int, double* r) {
       return One(StudentizedRangeQuantile(a[0], a[1], a[2]), r);
     }},
    {"StudentizedRangeStart", "nu r p", 3, 3, "1ro",
     [](const double* a, int, double* r) {
       return One(StudentizedRangeStart(a[0], a[1], a[2]), r);
     }},
    {"FamilyDensity", "CODE p0 p1 p2 x", 5, 5, "fnnnn", EvalFamilyValue<FamilyDensity>},
    {"FamilyCdf", "CODE p0 p1 p2 x", 5, 5, "fnnnn", EvalFamilyValue<FamilyCdf>},
    {"FamilySurvival", "CODE p0 p1 p2 x", 5, 5, "fnnnn", EvalFamilyValue<FamilySurvival>},
    {"FamilyQuantile", "CODE p0 p1 p2 p", 5, 5, "fnnnc", EvalFamilyValue<FamilyQuantile>},
    {"FamilyRange", "CODE p0 p1 p2", 4, 4, "fnnn", EvalFamilyRange},
    {"FamilyCdfByQuadrature", "CODE p0 p1 p2 x", 5, 5, "fnnnn",
     EvalFamilyValue<FamilyCdfByQuadrature>},
};

}  // namespace

std::string ArgumentName(const EvalFunction& function, int index) {
  std::string names = function.arguments;
  std::size_t start = 0;
  for (int i = 0; i < index && start != std::string::npos; ++i) {
    start = names.find(' ', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "argument " + std::to_string(index + 1);
  std::string name = names.substr(start, names.find(' ', start) - start);
  if (!name.empty() && name.front() == '[') name = name.substr(1, name.size() - 2);
  return name;
}

std::string DomainText(const EvalFunction& function, int index) {
  const std::string name = ArgumentName(function, index);
  switch (function.domain[index]) {
    case '+':
      return name + " > 0, finite";
    case '0':
      return name + " >= 0";
    case '1':
      return name + " >= 1, finite";
    case '2':
      return name + " >= 2, finite";
    case 'o':
      return "0 < " + name + " < 1";
    case 'c':
      return "0 <= " + name + " <= 1";
    case 's':
      return "0 < " + name + " <= 0.9";
    case 'f':
      return name + " a family code 0..21 or its name (--list gives them)";
    case 'd':
      return "|" + name + "| <= 1e5";
    case 'r':
      return "2 <= " + name + " <= 1000";
    case 'B':
      return name + " > 0, finite, not both " + ArgumentName(function, index - 1) + " and " + name +
             " above 1e14";
    default:
      return name + " not NaN";
  }
}

bool InDomain(const EvalFunction& function, int index, double x) {
  constexpr double kMax = 1.7976931348623157e308;
  switch (function.domain[index]) {
    case '+':
      return x > 0.0 && x <= kMax;
    case '0':
      return x >= 0.0;
    case '1':
      return x >= 1.0 && x <= kMax;
    case '2':
      return x >= 2.0 && x <= kMax;
    case 'o':
      return x > 0.0 && x < 1.0;
    case 'c':
      return x >= 0.0 && x <= 1.0;
    case 's':
      return x > 0.0 && x <= 0.9;
    case 'f':
      return x >= 0.0 && x < kFamilyCount && x == static_cast<double>(static_cast<int>(x));
    case 'd':
      return x >= -1e5 && x <= 1e5;
    case 'r':
      return x >= 2.0 && x <= kRangeMostMeans;
    case 'B':  // the pair's bound is the routine's own check
      return x > 0.0 && x <= kMax;
    default:
      return x == x;
  }
}

const EvalFunction* FindEvalFunction(std::string_view name) {
  for (const EvalFunction& function : kFunctions) {
    if (name == function.name) return &function;
  }
  return nullptr;
}

const EvalFunction* EvalFunctions(std::size_t* count) {
  *count = sizeof(kFunctions) / sizeof(kFunctions[0]);
  return kFunctions;
}

}  // namespace statmod_cli
