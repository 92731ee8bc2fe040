// Driving one instance of a module through the calls a host makes, in the order the library
// relies on: configure, attach and set up a new instance, then render its outputs.
#pragma once

#include <string>

#include "host/module_entries.h"
#include "host/reference_host.h"

namespace host {

struct NewInstanceResult {
  bool configured = false;    // the module's set-up dialog was confirmed
  int setUpResult = 0;        // SetUp's result (0: a variable name was rejected)
  std::string nameBuffer[4];  // the zero-terminated texts Attach wrote
};

// Configure (existing 0), Attach (existing 0) and SetUp; nothing after a cancelled Configure.
NewInstanceResult CreateInstance(ReferenceHost& host, const ModuleEntries& module, int slot);

// Configure (existing 1), Attach (existing 1) and ComputeInstance of an existing instance.
bool ReconfigureInstance(ReferenceHost& host, const ModuleEntries& module, int slot);

// Render of one output: text outputs get no chart description, charts the slot's own.
int RenderInstanceOutput(ReferenceHost& host, const ModuleEntries& module, int slot,
                         int outputType);

}  // namespace host
