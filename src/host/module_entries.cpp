/*
 * Builds one fixed entry table for the nested module; the trailing recordBlocks and explain
 * pointers stay null, as no initialiser names them.
 */
#include "host/module_entries.h"

#include "plugin/entries.h"

namespace host {

const ModuleEntries& NestedEntries() {
  static const ModuleEntries entries = {"nested",     NestedConfigure,       NestedAttach,
                                        NestedSetUp,  NestedComputeInstance, NestedRender,
                                        NestedOptions};
  return entries;
}

}  // namespace host
