// Opening a chart on the current ChartSpec.
#pragma once

// Opens a chart: discards the ChartSpec's previous chart with the host, takes the next chart
// number, exchanges the layout, creates the working lists and the text-line blocks, loads the
// drawing elements of a chart the ChartSpec already holds and resets the chart. Returns the
// chart number, or 0 when the chart cannot be opened (message 1001 after a failed allocation).
int BeginChart(int chartOption, int caseCount);

// Resets the current chart; unless keepAxes is set, every axis the user has not fixed loses its
// scaling.
void ResetChart(int keepAxes);

// Reads the drawing elements of the chart the ChartSpec already holds (element, point and
// string blocks) into the working lists. Returns 1.
int LoadExistingElements();
