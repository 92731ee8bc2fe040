// The accuracy each routine of the distribution library claims: a bound on its error at each
// reference row, and the bound in words. The figures are the worst errors measured against the
// reference tables, rounded up, or the bound a published method states where that is the
// larger. The table-driven accuracy test holds every row to its claim, and the accuracy report
// (bench/stats) prints the claim beside the errors measured, for the README and statmod eval
// --list.
#pragma once

#include <functional>
#include <string>

struct AccuracyClaim {
  std::string routine;  // the statmod eval name
  int family;           // the family code for the family routines, -1 for the others
  std::string statement;
  // The largest error allowed at a row with these arguments (as statmod eval takes them) and
  // this exact value.
  std::function<double(const double* arguments, double exact)> bound;
};

// The claim of a routine (and family), or nullptr where it states none.
const AccuracyClaim* FindAccuracyClaim(const char* routine, int family);
