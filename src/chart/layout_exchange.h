// Exchange of a chart's layout with the host: the layout block and the frame block.
#pragma once

#include <cstdint>

#include "chart/chart_description.h"

// Fills a fresh layout block and frame block from the current ChartSpec and hands them to the
// host (SubmitChartLayout with flag 1); both are freed afterwards. Passes nothing when either
// cannot be allocated.
void PushChartLayout();

// Resets the axis and count fields of the current ChartSpec and reads the host's current layout
// into it (GetChartMetrics). Gives up silently when a block cannot be allocated.
void PullChartLayout();

// The field-by-field copies between a ChartSpec and the two blocks (layout: 654 ints, frame:
// 15 doubles), in both directions.
void WriteLayoutBlocks(const ChartSpecView& description, std::int32_t* layout, double* frame);
void ReadLayoutBlocks(const ChartSpecView& description, const std::int32_t* layout,
                      const double* frame);
