// The option of the F tests' output: the confidence level of the components' intervals, per slot,
// and the level that the last confirmed choice leaves for the next new instance.
#pragma once

// The level of the slot's intervals (kDefaultIntervalLevel until one is chosen).
double IntervalLevelOf(int slot);
// Chooses the level of the slot's intervals; it also becomes the level of the next new instance.
void ChooseIntervalLevel(int slot, double level);
// A new instance in the slot starts from the level of the last choice.
void StartIntervalLevel(int slot);
// Forgets every choice.
void ResetIntervalLevels();
