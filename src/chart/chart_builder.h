// The chart builder: everything a chart output calls, from BeginChart to HandOverChart.
#pragma once

#include "chart/axis_layout.h"
#include "chart/axis_scaling.h"
#include "chart/begin_chart.h"
#include "chart/chart_description.h"
#include "chart/chart_state.h"
#include "chart/chart_texts.h"
#include "chart/element_kinds.h"
#include "chart/hand_over.h"
#include "chart/layout_exchange.h"
#include "chart/legend.h"
#include "chart/nice_range.h"
#include "chart/tick_labels.h"
