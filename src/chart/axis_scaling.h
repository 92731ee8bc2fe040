// Scaling of the current chart's axes (1 = horizontal, 2 = vertical, 3 and 4 further axes).
#pragma once

#include "chart/nice_range.h"

// Scales an axis to cover [low, high] with round limits and ticks; `unit` is the axis's unit
// letter ('N' plain numbers; 'D', 'M', 'Q', 'S', 'T' time units). The first scaling of an axis
// in a chart wins. A non-positive low end turns a logarithmic scale off.
void SetAxisRange(int axis, double low, double high, char unit);

// Sets explicit ticks from low to high by step (decades on a logarithmic axis). Shows message
// 1023 for a logarithmic axis whose low end is not above 0, 1024 for more than 40 intervals and
// 1303 for a step that is not above 0 or limits in the wrong order; returns 0 after a message,
// 1 otherwise. Axis 0 only checks the arguments. An axis that no SetAxisRange has scaled in
// this chart also takes low and the last tick as its limits.
int SetAxisSteps(int axis, double low, double high, double step, int rescale, int log);

// Interval and minor-tick counts of axes 1 and 2 from their tick counts.
void DeriveTickCounts();
