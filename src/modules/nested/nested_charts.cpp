#include "modules/nested/nested_charts.h"

int BuildMeansChart(void* /*window*/, int /*slot*/, int /*outputType*/) {
  return 1;
}

int BuildResidualChart(void* /*window*/, int /*slot*/, int /*outputType*/) {
  return 1;
}
