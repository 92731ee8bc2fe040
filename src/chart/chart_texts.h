// Texts of the current chart: free texts, styled texts, the title lines, the text lines above
// the plot and the label descriptors of the axes.
#pragma once

#include <string>

// Adds a text element of `kind` at relative chart coordinates (0..1 across the plot area).
// Texts of one kind share one element. An empty text adds nothing, nor does a drawing kind that
// an element loaded from the existing chart already has.
void AddText(const std::string& text, int kind, double x, double y, double z);
// The same with the text's point naming a data series (its first attribute word), as a legend
// entry does.
void AddSeriesText(const std::string& text, int kind, double x, double y, double z, int series);

// Adds a text element of its own (kind 0) with three style values, a colour (-999: the chart's
// default text colour) and a role.
void AddStyledText(const std::string& text, double x, double y, double z, int style1, int style2,
                   int style3, int colour, int role);

// Adds the chart title (kind 1) and the subtitle (kind 2), centred above the plot.
void PlaceTitleLines();

// Writes a text into line `line` (1..64) of the text-line block; texts longer than a line (80
// characters) are cut, lines outside 1..64 ignored.
void SetTextLine(const std::string& text, int line);

// Fills the label descriptor of axis k (1..4; other axes are ignored).
void SetAxisLabels(int axis, int formatCode, int intervalCount, int option);
