#include "statmods_dll.h"

#include <windows.h>

namespace winhost {

StatmodsDll::~StatmodsDll() {
  if (module_ != nullptr) FreeLibrary(static_cast<HMODULE>(module_));
}

bool StatmodsDll::Load(const char* path) {
  error_.clear();
  module_ = LoadLibraryA(path);
  if (module_ == nullptr) {
    error_ = std::string("LoadLibrary failed for ") + path + " (error " +
             std::to_string(GetLastError()) + ")";
    return false;
  }
  bool found = true;
  for (const std::string& prefix : ModulePrefixes()) {
    ModuleEntries& entries = modules_[prefix];
    entries.prefix = prefix;
    found = Bind(entries.configure, prefix + "Configure", true) && found;
    found = Bind(entries.attach, prefix + "Attach", true) && found;
    found = Bind(entries.setUp, prefix + "SetUp", true) && found;
    found = Bind(entries.computeInstance, prefix + "ComputeInstance", true) && found;
    found = Bind(entries.render, prefix + "Render", true) && found;
    found = Bind(entries.options, prefix + "Options", true) && found;
    found = Bind(entries.recordBlocks, prefix + "RecordBlocks", true) && found;
    found = Bind(entries.explain, prefix + "Explain", true) && found;
    if (prefix == "Nested") found = Bind(entries.recompute, prefix + "Recompute", true) && found;
  }
  found = Bind(setNoteSwitch_, "StatmodsSetNoteSwitch") && found;
  found = Bind(setThreadCount_, "StatmodsSetThreadCount") && found;
  found = Bind(answerDialog_, "StatmodsAnswerDialog") && found;
  found = Bind(answerDialogText_, "StatmodsAnswerDialogText") && found;
  found = Bind(answerDialogSelection_, "StatmodsAnswerDialogSelection") && found;
  found = Bind(clearDialogAnswers_, "StatmodsClearDialogAnswers") && found;
  found = Bind(setHeadless_, "StatmodsSetHeadless") && found;
  found = Bind(setHelpFile_, "StatmodsSetHelpFile") && found;
  found = Bind(shownMessages_, "StatmodsShownMessages") && found;
  // The test build's hooks, where the DLL has them (the shipped one has none).
  if (Find("StatmodsResetForTests") != nullptr) {
    found = Bind(blockCounts_, "StatmodsBlockCounts") && found;
    found = Bind(failAllocationAt_, "StatmodsFailAllocationAt") && found;
    found = Bind(resetForTests_, "StatmodsResetForTests") && found;
    found = Bind(runDialogForTests_, "StatmodsRunDialogForTests") && found;
  }
  return found;
}

void* StatmodsDll::Find(const std::string& name) const {
  if (module_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_), name.c_str()));
}

int StatmodsDll::ShownMessages(std::string* last) {
  char buffer[1024] = {};
  int shown = Call(shownMessages_, buffer, static_cast<std::int32_t>(sizeof buffer));
  if (last != nullptr) *last = buffer;
  return shown;
}

StatmodsDll::BlockCounts StatmodsDll::Blocks() {
  std::int32_t live = 0;
  std::int32_t locked = 0;
  Call(blockCounts_, &live, &locked);
  return BlockCounts{live, locked};
}

void StatmodsDll::CheckCall(const void* entry, int stackDrift) {
  auto it = exports_.find(entry);
  const std::string name = it != exports_.end() ? it->second.name : std::string("an export");
  if (stackDrift != 0) {
    callErrors_.push_back(name + " moved the stack pointer by " + std::to_string(stackDrift) +
                          " bytes");
  }
  if (it == exports_.end() || !it->second.moduleEntry || blockCounts_ == nullptr) return;
  std::int32_t live = 0;
  std::int32_t locked = 0;
  ProbedCall counts = ProbeCall(blockCounts_, &live, &locked);
  if (counts.stackDrift != 0 || locked != 0) {
    callErrors_.push_back(name + " returned with " + std::to_string(locked) + " block(s) locked");
  }
}

}  // namespace winhost
