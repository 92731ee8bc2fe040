#include "modules/nested/interval_level.h"

#include "modules/nested/component_interval.h"
#include "plugin/library_state.h"

namespace {

struct IntervalLevels {
  double perSlot[kSlotCount];
  double lastChosen = kDefaultIntervalLevel;

  IntervalLevels() {
    for (double& level : perSlot) level = kDefaultIntervalLevel;
  }
};

IntervalLevels& Levels() {
  static IntervalLevels levels;
  return levels;
}

}  // namespace

double IntervalLevelOf(int slot) {
  return IsValidSlot(slot) ? Levels().perSlot[slot] : kDefaultIntervalLevel;
}

void ChooseIntervalLevel(int slot, double level) {
  if (!IsValidSlot(slot)) return;
  Levels().perSlot[slot] = level;
  Levels().lastChosen = level;
}

void StartIntervalLevel(int slot) {
  if (IsValidSlot(slot)) Levels().perSlot[slot] = Levels().lastChosen;
}

void ResetIntervalLevels() {
  Levels() = IntervalLevels();
}
