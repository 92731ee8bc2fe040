// The reference rows of tests/stats/reference/accuracy/: a routine by its statmod eval name,
// arguments that doubles hold exactly, and the routine's exact value there, made by
// tests/stats/reference/make_reference_tables.py.
#pragma once

#include <cstddef>

struct ReferenceRow {
  const char* routine;
  int count;
  double arguments[5];
  double exact;
};

// Every row, grouped by routine.
const ReferenceRow* ReferenceRows(std::size_t* count);
