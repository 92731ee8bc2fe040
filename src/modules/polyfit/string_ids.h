// Numbers of the polynomial fit module's resource strings that its code names.
#pragma once

namespace string_ids {

// The module's name.
constexpr int kPolyfitModuleName = 7350;

}  // namespace string_ids
