// The host's table of modules, made from the list of modules that the program is built with
// (statmods_modules.h is generated from it): the shipped modules for statmod, those and the
// test modules for the tests.
#include <cstdio>
#include <cstdlib>

#include "host/module_entries.h"
#include "statmods_modules.h"

namespace host {

const std::vector<ModuleEntries>& Modules() {
  static const std::vector<ModuleEntries> modules = {
#define STATMODS_HOST_MODULE(Prefix, folder) STATMODS_MODULE_ENTRIES(Prefix, folder),
      STATMODS_FOR_EACH_MODULE(STATMODS_HOST_MODULE)
#undef STATMODS_HOST_MODULE
  };
  return modules;
}

const ModuleEntries& Module(const std::string& name) {
  for (const ModuleEntries& module : Modules()) {
    if (name == module.name) return module;
  }
  std::fprintf(stderr, "no module %s in this program\n", name.c_str());
  std::abort();
}

}  // namespace host
