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

int EvalFamilyDensity(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  return One(FamilyDensity(call.code, 0, call.row, a[4]), r);
}
int EvalFamilyCdf(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  return One(FamilyCdf(call.code, 0, call.row, a[4]), r);
}
int EvalFamilyQuantile(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  return One(FamilyQuantile(call.code, 0, call.row, a[4]), r);
}
int EvalFamilyCdfByQuadrature(const double* a, int, double* r) {
  FamilyCall call = PrepareRow(a);
  return One(FamilyCdfByQuadrature(call.code, 0, call.row, a[4]), r);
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

// The family code must be a whole number; the check is in eval_line.cpp.
const EvalFunction kFunctions[] = {
    {"NormalCdf", "x", 1, 1,
     [](const double* a, int, double* r) { return One(NormalCdf(a[0]), r); }},
    {"NormalCdfScaled", "x mean sd", 3, 3,
     [](const double* a, int, double* r) { return One(NormalCdfScaled(a[0], a[1], a[2]), r); }},
    {"NormalQuantile", "p", 1, 1,
     [](const double* a, int, double* r) { return One(NormalQuantile(a[0]), r); }},
    {"NormalQuantileScaled", "p mean sd", 3, 3,
     [](const double* a, int, double* r) {
       return One(NormalQuantileScaled(a[0], a[1], a[2]), r);
     }},
    {"Gamma", "x", 1, 1, [](const double* a, int, double* r) { return One(Gamma(a[0]), r); }},
    {"LogGamma", "x", 1, 1, [](const double* a, int, double* r) { return One(LogGamma(a[0]), r); }},
    {"IncompleteBeta", "x a b", 3, 3,
     [](const double* a, int, double* r) { return One(IncompleteBeta(a[0], a[1], a[2]), r); }},
    {"StudentTCdf", "t df", 2, 2,
     [](const double* a, int, double* r) { return One(StudentTCdf(a[0], a[1]), r); }},
    {"StudentTQuantile", "p df", 2, 2,
     [](const double* a, int, double* r) { return One(StudentTQuantile(a[0], a[1]), r); }},
    {"ChiSquareCdf", "x df", 2, 2,
     [](const double* a, int, double* r) { return One(ChiSquareCdf(a[0], a[1]), r); }},
    {"ChiSquareQuantile", "p df", 2, 2,
     [](const double* a, int, double* r) { return One(ChiSquareQuantile(a[0], a[1]), r); }},
    {"FDensity", "x a b", 3, 3,
     [](const double* a, int, double* r) { return One(FDensity(a[0], a[1], a[2]), r); }},
    {"FCdf", "x a b", 3, 3,
     [](const double* a, int, double* r) { return One(FCdf(a[0], a[1], a[2]), r); }},
    {"FQuantile", "p a b", 3, 3,
     [](const double* a, int, double* r) { return One(FQuantile(a[0], a[1], a[2]), r); }},
    {"BetaQuantile", "p a b", 3, 3,
     [](const double* a, int, double* r) { return One(BetaQuantile(a[0], a[1], a[2]), r); }},
    {"NoncentralFCdf", "x a b phi", 4, 4,
     [](const double* a, int, double* r) {
       return One(NoncentralFCdf(a[0], a[1], a[2], a[3]), r);
     }},
    {"StudentizedRangeCdf", "nu r q [step]", 3, 4, EvalStudentizedRangeCdf},
    {"StudentizedRangeQuantile", "nu r p", 3, 3,
     [](const double* a, int, double* r) {
       return One(StudentizedRangeQuantile(a[0], a[1], a[2]), r);
     }},
    {"StudentizedRangeStart", "nu r p", 3, 3,
     [](const double* a, int, double* r) {
       return One(StudentizedRangeStart(a[0], a[1], a[2]), r);
     }},
    {"FamilyDensity", "CODE p0 p1 p2 x", 5, 5, EvalFamilyDensity},
    {"FamilyCdf", "CODE p0 p1 p2 x", 5, 5, EvalFamilyCdf},
    {"FamilyQuantile", "CODE p0 p1 p2 p", 5, 5, EvalFamilyQuantile},
    {"FamilyRange", "CODE p0 p1 p2", 4, 4, EvalFamilyRange},
    {"FamilyCdfByQuadrature", "CODE p0 p1 p2 x", 5, 5, EvalFamilyCdfByQuadrature},
};

}  // namespace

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
