// Runs the reference rows against the routines (through statmod eval's table of functions) and
// gathers, per routine and family, the worst errors and where they were met.
#pragma once

#include <string>
#include <vector>

#include "accuracy/accuracy_claims.h"
#include "accuracy/reference_rows.h"

struct WorstRow {
  double error = -1.0;  // the largest error seen (relative or absolute), -1 before any
  const ReferenceRow* row = nullptr;
  double got = 0.0;
};

struct AccuracyGroup {
  std::string routine;
  int family = -1;
  const AccuracyClaim* claim = nullptr;  // nullptr: no claim (a failure in itself)
  int rows = 0;
  int refusals = 0;  // rows the routine refused (each a failure: rows are in domain)
  const ReferenceRow* firstRefused = nullptr;
  WorstRow relative;      // |got - exact| / |exact|, over rows with normal exact values
  WorstRow absolute;      // |got - exact|
  WorstRow againstBound;  // |got - exact| / bound
};

// Every group, in the order of the reference rows.
std::vector<AccuracyGroup> MeasureAccuracy();

// value in the general form with digits significant digits (0: the shortest that reads back
// as value), its exponent without leading zeros ("7.5e-8").
std::string CompactNumber(double value, int digits);
// The row's arguments in the routine's terms ("x = 0.5, a = 2, b = 3").
std::string DescribeArguments(const ReferenceRow& row);
// A group's label: the routine, and the family's name for the family routines.
std::string GroupLabel(const AccuracyGroup& group);
