// A module of the library as the steps that every module shares see it: the constants it stores
// into the host's objects, its hooks into those steps, and what its records hold.
//
// A module is its folder and one line in the list of modules. Its descriptor names everything
// the shared entry family needs; the family itself (entry_family.h) is the same for every
// module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/blocks.h"
#include "plugin/analysis_record.h"

// What each module stores into the host's objects so that the host can tell its instances
// apart.
struct ModuleConstants {
  int nameStringId;
  std::int32_t slotKindWord;
  std::int32_t typeCode;
  std::int32_t resultTag;
  std::int32_t resultSubTag;
  std::int32_t newInstanceWord;
};

// The builder of one output: writes a report or builds a chart on the current chart
// description. Its result is Render's.
using OutputBuilder = int (*)(void* window, int slot, int outputType);

enum class OutputKind {
  kText,   // a report, delivered to the host's output of the slot
  kChart,  // a chart description, handed to the host's chart services
};

// One output of a module: the type Render takes, what it is, and its builder. The module's table
// of outputs is the one list of what it renders, read by Render and by whoever presents the
// outputs (the tool's options, help and JSON).
struct ModuleOutput {
  int type;
  OutputKind kind;
  const char* name;         // what the output is, in a few words: "level table"
  const char* explanation;  // what it shows, in one line
  OutputBuilder builder;
  bool shownByDefault;  // among the outputs shown when none are chosen
};

// The row of an output type in a table of outputs; null when the type is not in it.
inline const ModuleOutput* FindOutput(const std::vector<ModuleOutput>& outputs, int type) {
  for (const ModuleOutput& output : outputs) {
    if (output.type == type) return &output;
  }
  return nullptr;
}

// How a module's edit of an output's options ended.
enum class OptionsEdit {
  kNoOptions,      // the output has no options (the user is told so)
  kCancelled,      // nothing changed
  kOutputChanged,  // only what the output shows changed (a chart's factor): it is drawn again
  kInputsChanged,  // the instance's inputs changed: it is computed again and the output drawn
};

// The worded explanation of one output type of the instance in the slot (whose record is the
// module's); the empty text for an output that the module does not explain.
using OutputExplainer = std::string (*)(int slot, int outputType);

struct ModuleDescriptor {
  ModuleConstants constants;

  // Runs the module's set-up dialog(s) once the host objects are stored: 1 when confirmed, 0
  // when cancelled (nothing of the previous confirmed set-up changes then).
  int (*configure)(int slot, int existing);
  // Completes Attach after the shared steps: the module's texts in the name buffer from
  // `offset` on, the record fields of a new instance. Null when there is nothing to add.
  void (*attach)(int slot, char* nameBuffer, int offset, int existing);
  // SetUp's check of the record before its computation: 0 when accepted, otherwise the status
  // code to store (SetUp then returns 0). Null when nothing is checked.
  int (*checkSetUp)(int slot);
  // ComputeInstance's check before the columns are resolved: 0, or the status code to store
  // (ComputeInstance then returns 0). Null when nothing is checked.
  int (*checkCompute)(int slot);
  // The column entries of a record that name host columns, in the order ComputeInstance
  // resolves them. Null for a module that reads no worksheet column.
  std::vector<int> (*hostColumns)(const AnalysisRecordView& record);
  // The computation of an instance whose host columns are resolved; failures are left in the
  // record's statusCode.
  void (*compute)(int slot);
  // The module's outputs, in the order it lists them; Render builds nothing for another type.
  std::vector<ModuleOutput> outputs;
  // Edits the options of one output of the instance in the slot (whose record exists and may
  // offer options), asked for from the host's output window: runs the output's dialog and stores
  // what the user confirmed into the record. The entry family does the rest of Options (the
  // checks of the status, the message of an output without options, the computation, the drawing
  // and the marks). Null when no output has options.
  OptionsEdit (*editOptions)(void* window, int slot, int outputType);
  // The movable blocks a record owns (string objects and result blocks the library allocated
  // into it), for the host that frees the record. Host columns' data blocks are the host's and
  // never listed.
  std::vector<Handle> (*ownedBlocks)(const AnalysisRecordView& record);
  // Forgets the module's library-wide state (set-up texts, option stores).
  void (*resetState)();
  // The explanations of the module's outputs (the Explain entry); null when it explains none.
  OutputExplainer explain = nullptr;
};
