// Output types that every module shares: the main text report, a second text output, and the
// charts from 8 on. Each module names its own charts.
#pragma once

constexpr int kOutputReport = 1;
constexpr int kOutputSecondText = 2;
constexpr int kOutputFirstChart = 8;
