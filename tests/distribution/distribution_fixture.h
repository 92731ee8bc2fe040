// A reference host with a scripted driver, ready to run distribution instances as a host does.
#pragma once

#include <string>

#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/record.h"
#include "support/block_checks.h"
#include "support/library_reset.h"
#include "support/nested_fixture.h"
#include "support/scripted_driver.h"

// Bundles a host, a queue of dialog answers and the module's entries, so a test can create an
// instance, edit its record and read back its reports. An answer has to be queued before the call
// that opens its dialog. Library state is reset on entry and exit, and leakCheck, declared first,
// is destroyed after the driver and host have released what they hold.
struct DistributionFixture {
  DistributionFixture() { ResetLibraryForTests(); }
  ~DistributionFixture() { ResetLibraryForTests(); }
  testing_support::BlockLeakCheck leakCheck;
  host::ReferenceHost host;
  testing_support::ScriptedDriver driver;
  const host::ModuleEntries& module = host::Module("distribution");

  // Queues a family choice dialog that checks `choice` and is confirmed (or cancelled), noting
  // the choice it opened on.
  void ChooseFamily(int choice, bool confirm = true, int* openedOn = nullptr) {
    // The captures are copied because the answer runs after ChooseFamily has returned; the int
    // behind openedOn must still be alive then.
    driver.Then([=](platform::Dialog& d) {
      for (int i = 0; i < kFamilyChoiceCount; ++i) {
        const int id = FamilyChoiceDialog::kFirstFamilyButton + i;
        // Each button is read before the next line overwrites it, so the choice noted is the one
        // the dialog opened with.
        if (openedOn != nullptr && d.IsButtonChecked(id) != 0) *openedOn = i;
        d.CheckButton(id, i == choice ? 1 : 0);
      }
      if (confirm) testing_support::PressOk(d);
    });
  }
  host::NewInstanceResult Create(int slot, int choice) {
    ChooseFamily(choice);
    return host::CreateInstance(host, module, slot);
  }
  DistributionRecordView record(int slot) { return DistributionRecordView(host.record(slot)); }
  int Options(int slot, int outputType) {
    std::int32_t result = 0;
    // Output types from 8 up are charts and pass their chart spec; lower types pass null.
    void* chart = outputType >= 8 ? host.chartSpec(slot, outputType) : nullptr;
    return module.options(host.outputWindow(slot), slot, outputType, chart, 0, 0, &result);
  }
  std::string Render(int slot, int outputType) {
    host::RenderInstanceOutput(host, module, slot, outputType);
    return host.reportText(slot, outputType);
  }
};
