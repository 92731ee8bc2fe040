#include "modules/nested/level_hierarchy.h"

int LevelHierarchy::factorOf(int position) const {
  int v = 0;
  while (v + 1 < static_cast<int>(offset.size()) && position >= offset[v + 1]) ++v;
  return v;
}

namespace {

// Count is the type of the level counts, Sum one that holds a sum of them without overflow.
template <typename Count, typename Sum>
bool BuildHierarchy(const Count* levelCounts, const std::vector<int>& totals,
                    LevelHierarchy& hierarchy) {
  const int V = static_cast<int>(totals.size());
  hierarchy.total = totals;
  hierarchy.offset.assign(static_cast<std::size_t>(V), 0);
  int sum = 0;
  for (int v = 0; v < V; ++v) {
    hierarchy.offset[v] = sum;
    sum += totals[v];
  }
  hierarchy.parent.assign(static_cast<std::size_t>(sum), -1);
  for (int v = 1; v < V; ++v) {
    int parent = hierarchy.offset[v - 1];
    const int parentEnd = parent + totals[v - 1];
    Sum filled = 0;
    for (int j = 0; j < totals[v]; ++j) {
      const int t = hierarchy.offset[v] + j;
      if (parent >= parentEnd) return false;
      hierarchy.parent[t] = parent;
      filled += levelCounts[t];
      if (filled == levelCounts[parent]) {
        ++parent;
        filled = 0;
      } else if (filled > levelCounts[parent]) {
        return false;
      }
    }
    if (parent != parentEnd) return false;
  }
  return true;
}

}  // namespace

bool BuildLevelHierarchy(const int* levelCounts, const std::vector<int>& totals,
                         LevelHierarchy& hierarchy) {
  return BuildHierarchy<int, long long>(levelCounts, totals, hierarchy);
}

bool BuildLevelHierarchy(const double* levelCounts, const std::vector<int>& totals,
                         LevelHierarchy& hierarchy) {
  return BuildHierarchy<double, double>(levelCounts, totals, hierarchy);
}
