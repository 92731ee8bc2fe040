// Tick labels and titles of an axis of the current chart.
#pragma once

// The style argument of LayoutAxis that asks for the automatic style: style 1 with the
// automatic mark.
constexpr int kAutomaticAxisStyle = 9999;

// Adds the tick labels (when numericLabels is 1) and the title of one axis. Position codes 1 to
// 12 select a side of the plot, (position - 1) mod 6, and an axis, (position - 1) mod 3 + 1:
// 1 is axis 1 below the plot, 2 axis 2 on its left, 4 axis 1 above, 5 axis 2 on the right;
// 13 labels axis 3 below the plot. A style of kAutomaticAxisStyle is automatic; -k is style 0
// with k as its second setting.
void LayoutAxis(int position, int style, int numericLabels);

// Relative position (0..1 across the plot) of a value on axis a+1 of the current chart, in the
// axis's data units (logarithms on a logarithmic axis).
double RelativeAxisPosition(int a, double value);

// Text heights of axis a+1's font, in relative units across the width (x) and the height (y).
double TextHeightX(int a);
double TextHeightY(int a);
