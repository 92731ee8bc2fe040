// Numbers of the case count module's resource strings that its code names.
#pragma once

namespace string_ids {

constexpr int kCaseCountModuleName = 9990;
constexpr int kCountedColumnRequired = 9991;
constexpr int kCountedColumnNotNumeric = 9992;
constexpr int kPresentCasesFormat = 9993;

}  // namespace string_ids
