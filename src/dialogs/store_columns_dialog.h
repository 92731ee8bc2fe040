// The store dialog: which rows of an instance's results go into which columns of the host's
// data. Each row has a check box (store it) and the name of its target column; on OK every
// ticked row is resolved to a column, existing or new, and the columns are prepared for the
// writes. Any module may run it, with up to twelve rows.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"

class StoreColumnsDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 312;
  static constexpr int kMaxRows = 12;
  static constexpr int kCheckBoxes[kMaxRows] = {107, 108, 109, 110, 111, 112,
                                                113, 128, 129, 130, 131, 132};
  static constexpr int kNameEdits[kMaxRows] = {141, 142, 143, 144, 145, 146,
                                               147, 148, 149, 150, 253, 313};

  StoreColumnsDialog();

  // The help topic of a module's store dialog, 0 for a module without one.
  static int HelpTopicFor(int typeCode);

  int rowTicked[kMaxRows] = {};
  std::string rowLabel[kMaxRows];
  std::string columnName[kMaxRows];
  // After OK: the 1-based column of each ticked row in the host's data.
  int targetColumn[kMaxRows] = {};
  int rowCount = 1;
  int typeCode = 0;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnOK() override;

 private:
  int rowsInUse() const;
  // Resolves the ticked rows against the host's columns and checks them; true when they may be
  // written, false (with a message shown) when the dialog stays open. Changes nothing in the
  // host's data.
  bool ResolveRows();
  // Appends the new columns and empties the existing ones; false (with a message) when the host
  // refused a new column.
  bool PrepareColumns();

  int hostColumnCount_ = 0;
};
