// The value that stands for a missing or blank number in host data, in dialogs and in results.
// Header-only so that every layer, the distribution library included, can name it.
#pragma once

inline constexpr double kMissingValue = -32768.0;
// An impossible sample size or a blank optional int.
inline constexpr int kMissingInt = -32768;
