#include "cli/tool_driver.h"

#include <iostream>

namespace statmod_cli {

ToolDriver::ToolDriver() : platform::AnsweringDriver(platform::kIdOk), install_(this) {}

ToolDriver::~ToolDriver() = default;

void ToolDriver::OnMessageOutsideDialog(const std::string& text) {
  std::cerr << "statmod: " << text << '\n';
}

}  // namespace statmod_cli
