// Texts under the horizontal axis at chosen places: the labels of the levels of a factor, or of
// any categories a chart spreads along that axis.
#pragma once

#include <string>
#include <vector>

// Text heights by which staggered labels are set off from the first row.
constexpr double kLabelStagger = 1.2;
// Labels from which every other one is staggered.
constexpr int kStaggerFromLevels = 6;

// Adds the labels (kind 6) on the row below the horizontal axis at relative positions, with
// `spacing` the relative distance between neighbouring labels. From kStaggerFromLevels labels
// on, or when neighbours would overlap, every other label is set off by kLabelStagger text
// heights; when even that leaves them overlapping, only every k-th label is written.
void AddLevelLabels(const std::vector<std::string>& labels, const std::vector<double>& positions,
                    double spacing);
