#include "host/instance_session.h"

#include <cstring>
#include <vector>

#include "plugin/entries.h"
#include "plugin/output_types.h"

namespace host {

NewInstanceResult CreateInstance(ReferenceHost& host, const ModuleEntries& module, int slot) {
  NewInstanceResult result;
  host.SetRecordModule(slot, module);
  result.configured =
      module.configure(slot, host.hostMain(), host.hostData(), host.hostFrame(), 0, 0) != 0;
  if (!result.configured) return result;
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  module.attach(slot, host.record(slot), host.instanceHost(slot), nameBuffer.data(), 0, 0);
  std::size_t offset = 0;
  for (std::string& text : result.nameBuffer) {
    if (offset >= nameBuffer.size()) break;
    text = std::string(nameBuffer.data() + offset,
                       strnlen(nameBuffer.data() + offset, nameBuffer.size() - offset));
    offset += text.size() + 1;
  }
  result.setUpResult = module.setUp(slot, host.record(slot), host.instanceHost(slot),
                                    host.hostMain(), host.hostData(), host.hostFrame(), 0);
  return result;
}

bool ReconfigureInstance(ReferenceHost& host, const ModuleEntries& module, int slot) {
  host.SetRecordModule(slot, module);
  if (module.configure(slot, host.hostMain(), host.hostData(), host.hostFrame(), 1, 0) == 0) {
    return false;
  }
  std::vector<char> nameBuffer(kNameBufferSize, 0);
  module.attach(slot, host.record(slot), host.instanceHost(slot), nameBuffer.data(), 1, 0);
  module.computeInstance(slot, 0, 0);
  return true;
}

int RenderInstanceOutput(ReferenceHost& host, const ModuleEntries& module, int slot,
                         int outputType) {
  void* chartSpec = outputType >= kOutputFirstChart ? host.chartSpec(slot, outputType) : nullptr;
  return module.render(host.outputWindow(slot), slot, outputType, chartSpec, 0);
}

}  // namespace host
