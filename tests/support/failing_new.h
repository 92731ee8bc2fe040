// A replacement of the global operator new for the tests that walk its failures: once armed,
// it counts allocations and throws std::bad_alloc at the chosen one. It is linked only into the
// test executable of its own that needs it (failing_new.cpp), never into the test support.
#pragma once

#include "support/allocation_walk.h"

namespace testing_support {

// Makes the k-th operator new from now on throw; 0 disarms it.
void FailNewAt(int k);
// Number of operator new calls since the last FailNewAt.
int NewCallsSinceInjection();

FailureInjection NewFailures();

}  // namespace testing_support
