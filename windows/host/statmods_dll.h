// statmods.dll as the Windows test host sees it: loaded with LoadLibrary, every entry found by
// its exported name with GetProcAddress, every call made through the stack probe. The host knows
// the library only by its exported names, the entry declarations and the record layout.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "statmods_modules.h"
#include "stdcall_probe.h"

namespace winhost {

// The modules of the DLL, each named by the prefix of its entry family, from the list of
// modules the library is built with.
inline const std::vector<std::string>& ModulePrefixes() {
  static const std::vector<std::string> prefixes = {
#define WINHOST_MODULE_PREFIX(Prefix, folder) #Prefix,
      STATMODS_FOR_EACH_MODULE(WINHOST_MODULE_PREFIX)
#undef WINHOST_MODULE_PREFIX
  };
  return prefixes;
}
// The entries of the family that every module exports.
inline const std::vector<std::string>& FamilyEntries() {
  static const std::vector<std::string> entries = {"Configure",       "Attach", "SetUp",
                                                   "ComputeInstance", "Render", "Options",
                                                   "RecordBlocks",    "Explain"};
  return entries;
}

// The entry family of one module (every module's family has the same signatures), and the
// nested module's Recompute where the module has one.
struct ModuleEntries {
  std::string prefix;
  decltype(&NestedConfigure) configure = nullptr;
  decltype(&NestedAttach) attach = nullptr;
  decltype(&NestedSetUp) setUp = nullptr;
  decltype(&NestedComputeInstance) computeInstance = nullptr;
  decltype(&NestedRender) render = nullptr;
  decltype(&NestedOptions) options = nullptr;
  decltype(&NestedRecordBlocks) recordBlocks = nullptr;
  decltype(&NestedExplain) explain = nullptr;
  decltype(&NestedRecompute) recompute = nullptr;
};

// The exports for a host without a screen (statmods.def lists them).
using AnswerDialogEntry = void(STATMODS_STDCALL*)(std::int32_t templateId, std::int32_t button);
using AnswerDialogTextEntry = void(STATMODS_STDCALL*)(std::int32_t templateId,
                                                      std::int32_t controlId, const char* text);
using AnswerDialogSelectionEntry = void(STATMODS_STDCALL*)(std::int32_t templateId,
                                                           std::int32_t controlId,
                                                           std::int32_t index);
using ClearDialogAnswersEntry = void(STATMODS_STDCALL*)();
using SetHeadlessEntry = void(STATMODS_STDCALL*)(std::int32_t headless);
using SetHelpFileEntry = void(STATMODS_STDCALL*)(const char* path);
using RunDialogForTestsEntry = std::int32_t(STATMODS_STDCALL*)(std::int32_t templateId);
using ShownMessagesEntry = std::int32_t(STATMODS_STDCALL*)(char* buffer, std::int32_t capacity);
using BlockCountsEntry = void(STATMODS_STDCALL*)(std::int32_t* liveBlocks,
                                                 std::int32_t* lockedBlocks);
using FailAllocationAtEntry = std::int32_t(STATMODS_STDCALL*)(std::int32_t k);
using ResetForTestsEntry = void(STATMODS_STDCALL*)();

class StatmodsDll {
 public:
  StatmodsDll() = default;
  ~StatmodsDll();
  StatmodsDll(const StatmodsDll&) = delete;
  StatmodsDll& operator=(const StatmodsDll&) = delete;

  // Loads the DLL and finds every entry (and the test build's hooks where it has them); false
  // (with the reason in error()) when the DLL or any entry is missing.
  bool Load(const char* path);
  const std::string& error() const { return error_; }

  // An export by name, nullptr when the DLL has none of that name.
  void* Find(const std::string& name) const;
  const ModuleEntries& module(const std::string& prefix) const { return modules_.at(prefix); }

  // Calls an export through the stack probe. A call whose stack pointer came back moved, and a
  // module entry that returned with blocks of the library still locked, are noted in
  // callErrors().
  template <typename Result, typename... Params, typename... Args>
  Result Call(Result(STATMODS_STDCALL* entry)(Params...), Args... args) {
    static_assert(sizeof...(Params) == sizeof...(Args), "one argument per parameter");
    ProbedCall call = ProbeCall(entry, static_cast<Params>(args)...);
    CheckCall(reinterpret_cast<const void*>(entry), call.stackDrift);
    if constexpr (!std::is_void_v<Result>) return static_cast<Result>(call.result);
  }
  const std::vector<std::string>& callErrors() const { return callErrors_; }
  void ClearCallErrors() { callErrors_.clear(); }

  // Library-wide settings and the headless controls, all through the probe.
  void SetNoteSwitch(bool on) { Call(setNoteSwitch_, on ? 1 : 0); }
  void SetThreadCount(int count) { Call(setThreadCount_, count); }
  void AnswerDialog(int templateId, int button) { Call(answerDialog_, templateId, button); }
  void AnswerDialogText(int templateId, int controlId, const char* text) {
    Call(answerDialogText_, templateId, controlId, text);
  }
  void AnswerDialogSelection(int templateId, int controlId, int index) {
    Call(answerDialogSelection_, templateId, controlId, index);
  }
  void ClearDialogAnswers() { Call(clearDialogAnswers_); }
  // True: no window is ever opened (dialogs without answers are cancelled).
  void SetHeadless(bool headless) { Call(setHeadless_, headless ? 1 : 0); }
  void SetHelpFile(const char* path) { Call(setHelpFile_, path); }
  // Runs a shared dialog on its own: 1 confirmed, 2 cancelled, 0 no such dialog.
  int RunDialogForTests(int templateId) { return Call(runDialogForTests_, templateId); }
  // Message boxes shown since the answers were cleared, and the last one's text.
  int ShownMessages(std::string* last = nullptr);
  struct BlockCounts {
    int live = 0;
    int locked = 0;
  };
  BlockCounts Blocks();
  bool hasTestHooks() const { return resetForTests_ != nullptr; }
  // Makes the library's k-th allocation from now fail (0: none); returns the number of
  // allocations since the previous call.
  int FailAllocationAt(int k) { return Call(failAllocationAt_, k); }
  // Returns the library to the state of a freshly loaded one (after the host freed its records).
  void ResetForTests() { Call(resetForTests_); }

 private:
  template <typename Entry>
  bool Bind(Entry& entry, const std::string& name, bool moduleEntry = false) {
    entry = reinterpret_cast<Entry>(Find(name));
    if (entry == nullptr) {
      error_ += "no export " + name + "; ";
      return false;
    }
    exports_[reinterpret_cast<const void*>(entry)] = Export{name, moduleEntry};
    return true;
  }
  void CheckCall(const void* entry, int stackDrift);

  struct Export {
    std::string name;
    bool moduleEntry = false;
  };

  void* module_ = nullptr;
  std::string error_;
  std::map<std::string, ModuleEntries> modules_;
  std::map<const void*, Export> exports_;
  std::vector<std::string> callErrors_;
  decltype(&StatmodsSetNoteSwitch) setNoteSwitch_ = nullptr;
  decltype(&StatmodsSetThreadCount) setThreadCount_ = nullptr;
  AnswerDialogEntry answerDialog_ = nullptr;
  AnswerDialogTextEntry answerDialogText_ = nullptr;
  AnswerDialogSelectionEntry answerDialogSelection_ = nullptr;
  ClearDialogAnswersEntry clearDialogAnswers_ = nullptr;
  SetHeadlessEntry setHeadless_ = nullptr;
  SetHelpFileEntry setHelpFile_ = nullptr;
  RunDialogForTestsEntry runDialogForTests_ = nullptr;
  ShownMessagesEntry shownMessages_ = nullptr;
  BlockCountsEntry blockCounts_ = nullptr;
  FailAllocationAtEntry failAllocationAt_ = nullptr;
  ResetForTestsEntry resetForTests_ = nullptr;
};

}  // namespace winhost
