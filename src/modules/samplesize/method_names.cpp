/*
 * Maps a sizing method or a parameter kind to the id of the resource string that names it, leaving
 * the loading to the caller. The two lookups by kind share one switch and differ only in the ids
 * they pass to it.
 */
#include "modules/samplesize/method_names.h"

#include "modules/samplesize/string_ids.h"

namespace {

// A kind outside the first three cases gets the Poisson id, so an invalid kind is not reported.
int ByKind(std::int32_t kind, int mean, int sd, int proportion, int poisson) {
  switch (kind) {
    case kKindMean:
      return mean;
    case kKindStandardDeviation:
      return sd;
    case kKindProportion:
      return proportion;
    default:
      return poisson;
  }
}

}  // namespace

int MethodNameString(SizingMethod method) {
  switch (method) {
    case SizingMethod::kMeanPrecision:
      return string_ids::kMethodMeanPrecision;
    case SizingMethod::kMeanPower:
      return string_ids::kMethodMeanPower;
    case SizingMethod::kSdPrecision:
      return string_ids::kMethodSdPrecision;
    case SizingMethod::kSdPower:
      return string_ids::kMethodSdPower;
    case SizingMethod::kCountPrecision:
      return string_ids::kMethodCountPrecision;
    case SizingMethod::kProportionPower:
      return string_ids::kMethodProportionPower;
    case SizingMethod::kPoissonPower:
      return string_ids::kMethodPoissonPower;
    // Methods not listed above, the given size among them, give 0 instead of a string id.
    default:
      return 0;
  }
}

int ExactTestString(std::int32_t kind) {
  return ByKind(kind, string_ids::kTestMean, string_ids::kTestSd, string_ids::kTestProportion,
                string_ids::kTestPoisson);
}

int ExactIntervalString(std::int32_t kind) {
  return ByKind(kind, string_ids::kIntervalMean, string_ids::kIntervalSd,
                string_ids::kIntervalProportion, string_ids::kIntervalPoisson);
}
