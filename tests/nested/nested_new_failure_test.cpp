// Every operator new that the nested module's entries make can throw: the library catches it
// at its boundary, and the instance is out of memory or keeps its results, with nothing locked
// or leaked and the wait cursor off.
#include <gtest/gtest.h>

#include "support/allocation_walk.h"
#include "support/failing_new.h"

namespace {

struct DisarmNew {
  ~DisarmNew() { testing_support::FailNewAt(0); }
};

TEST(NestedNewFailures, EveryOperatorNewOfEveryEntryCanThrow) {
  DisarmNew disarm;
  EXPECT_GT(testing_support::WalkNestedEntries(testing_support::NewFailures()), 500);
}

}  // namespace
