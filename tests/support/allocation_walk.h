// Walks of allocation failures over the nested analysis module's entries: each entry is called
// again and again with its first, second, third ... allocation failing, until a call makes
// fewer allocations than the one that was to fail. After every failure the instance must be
// out of memory (status 2) or keep its valid results, no block may be locked or leaked, the
// wait cursor must be off again, and every entry must be safe to call.
#pragma once

namespace testing_support {

// One way of making the k-th allocation fail: the platform's block allocations or operator new.
struct FailureInjection {
  const char* name;
  void (*failAt)(int k);  // 0 lets every allocation succeed again
  int (*allocationsSince)();
};

// Block allocations (platform::FailAllocationAt).
FailureInjection BlockFailures();

// Runs the walk over set-up, Attach, ComputeInstance, reconfigure, Recompute and every output
// (1, 2, 8-11), with gtest expectations. Returns the number of calls in which an allocation
// failed.
int WalkNestedEntries(const FailureInjection& injection);

}  // namespace testing_support
