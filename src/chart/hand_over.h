// Closing the current chart and handing it to the host.
#pragma once

// Adds the heading text, copies the working lists into the ChartSpec's element, point and
// string blocks, and submits the chart with the module's data streams to the host
// (SubmitChart). After a failed allocation it shows message 1001 and hands nothing over. The
// working lists are destroyed on every path; without an open chart nothing happens.
void HandOverChart(void* window, int slot);
