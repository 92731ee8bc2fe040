// The charts that the library submitted to the reference host.
#pragma once

namespace host {

class ChartStore {
 public:
  ChartStore() = default;
};

}  // namespace host
