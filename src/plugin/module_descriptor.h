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
  // The builder of an output type; nullptr when the module does not produce it.
  OutputBuilder (*builderFor)(int outputType);
  // The body of Options for a record that exists: 0 or 1, as the entry returns.
  int (*options)(void* window, int slot, int outputType, void* chartSpec, int passOn);
  // The movable blocks a record owns (string objects and result blocks the library allocated
  // into it), for the host that frees the record. Host columns' data blocks are the host's and
  // never listed.
  std::vector<Handle> (*ownedBlocks)(const AnalysisRecordView& record);
  // Forgets the module's library-wide state (set-up texts, option stores).
  void (*resetState)();
  // The explanations of the module's outputs (the Explain entry); null when it explains none.
  OutputExplainer explain = nullptr;
};
