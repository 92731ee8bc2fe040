// The nested analysis charts: the means chart of one factor (output 8) and the residual charts
// (outputs 9, 10 and 11), built on the current chart description.
#pragma once

int BuildMeansChart(void* window, int slot, int outputType);
int BuildResidualChart(void* window, int slot, int outputType);
