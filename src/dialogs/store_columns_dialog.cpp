#include "dialogs/store_columns_dialog.h"

#include <cstring>
#include <vector>

#include "common/messages.h"
#include "common/names.h"
#include "common/resource_strings.h"
#include "dialogs/listed_columns.h"
#include "platform/application.h"
#include "platform/modal_driver.h"
#include "plugin/host_services.h"
#include "resources/string_ids.h"

namespace {

constexpr std::size_t kColumnNameField = 12;

// The host's column names, normalised.
std::vector<std::string> HostColumnNames() {
  std::vector<std::string> names = ListedColumnNames();
  for (std::string& name : names) name = NormaliseName(name);
  return names;
}

}  // namespace

StoreColumnsDialog::StoreColumnsDialog() : ConventionalDialog(kTemplateId, 0) {}

int StoreColumnsDialog::HelpTopicFor(int typeCode) {
  switch (typeCode) {
    case 2554:
      return 13106;
    case 2570:
      return 13079;
    case 2650:
      return 13025;
    default:
      return 0;
  }
}

int StoreColumnsDialog::rowsInUse() const {
  if (rowCount < 1) return 1;
  return rowCount < kMaxRows ? rowCount : kMaxRows;
}

bool StoreColumnsDialog::OnInitDialog() {
  setHelpTopic(HelpTopicFor(typeCode));
  const bool result = ConventionalDialog::OnInitDialog();
  const int rows = rowsInUse();
  for (int r = 0; r < rows; ++r) SetItemText(kCheckBoxes[r], rowLabel[r]);
  for (int r = 1; r < kMaxRows; ++r) {
    if (r < rows) continue;
    ShowItem(kCheckBoxes[r], false);
    ShowItem(kNameEdits[r], false);
  }
  // Without the hidden rows' empty space below the shown ones.
  FitToShownControls();
  return result;
}

void StoreColumnsDialog::DoDataExchange(platform::DataExchange& exchange) {
  for (int r = 0; r < kMaxRows; ++r)
    platform::ExchangeCheck(exchange, kCheckBoxes[r], rowTicked[r]);
  for (int r = 0; r < kMaxRows; ++r) platform::ExchangeText(exchange, kNameEdits[r], columnName[r]);
}

bool StoreColumnsDialog::ResolveRows() {
  const std::vector<std::string> hostNames = HostColumnNames();
  hostColumnCount_ = static_cast<int>(hostNames.size());
  const int rows = rowsInUse();
  bool existingNamed = false;
  int newColumns = 0;
  for (int r = 0; r < rows; ++r) {
    if (rowTicked[r] == 0) continue;
    columnName[r] = NormaliseName(columnName[r]);
    targetColumn[r] = 0;
    for (int j = 0; j < hostColumnCount_; ++j) {
      if (SameName(hostNames[j], columnName[r])) {
        targetColumn[r] = j + 1;
        existingNamed = true;
        break;
      }
    }
    if (targetColumn[r] == 0) targetColumn[r] = hostColumnCount_ + ++newColumns;
  }
  UpdateData(false);

  // Two rows written into one column would leave only the later one's values, and two new
  // columns of one name cannot both be added: each ticked row needs a column of its own.
  for (int r = 0; r < rows; ++r) {
    if (rowTicked[r] == 0) continue;
    for (int earlier = 0; earlier < r; ++earlier) {
      if (rowTicked[earlier] != 0 && SameName(columnName[earlier], columnName[r])) {
        platform::ShowMessageBox(
            FormatResString(string_ids::kStoreColumnRepeated, columnName[r].c_str()),
            platform::MessageKind::kInformation);
        RefuseControl(kNameEdits[r],
                      platform::Check::Rule(string_ids::kStoreColumnRepeated, columnName[r]));
        return false;
      }
    }
  }
  if (existingNamed &&
      platform::ShowMessageBox(LoadResString(string_ids::kQuestionReplaceColumn),
                               platform::MessageKind::kQuestion) != platform::kIdYes) {
    // Kept open on the first row that names an existing column.
    for (int r = 0; r < rows; ++r) {
      if (rowTicked[r] == 0 || targetColumn[r] > hostColumnCount_) continue;
      NoteRefusal(kNameEdits[r],
                  platform::Check::Rule(string_ids::kQuestionReplaceColumn, columnName[r]));
      break;
    }
    return false;
  }
  for (int r = 0; r < rows; ++r) {
    if (rowTicked[r] == 0 || targetColumn[r] <= hostColumnCount_) continue;
    if (!IsWellFormedName(columnName[r])) {
      ShowMessage(string_ids::kNewColumnNameRefused);
      RefuseControl(kNameEdits[r],
                    platform::Check::Rule(string_ids::kNewColumnNameRefused, columnName[r]));
      return false;
    }
  }
  return true;
}

bool StoreColumnsDialog::PrepareColumns() {
  const int rows = rowsInUse();
  for (int r = 0; r < rows; ++r) {
    if (rowTicked[r] == 0) continue;
    if (targetColumn[r] > hostColumnCount_) {
      char name[kColumnNameField] = {};
      std::memcpy(name, columnName[r].data(),
                  columnName[r].size() < kColumnNameField - 1 ? columnName[r].size()
                                                              : kColumnNameField - 1);
      const int added = AddColumn(name, 'N', 14, 1);
      if (added < 1) {
        platform::ShowMessageBox(
            FormatResString(string_ids::kColumnNotAdded, columnName[r].c_str()),
            platform::MessageKind::kInformation);
        NoteRefusal(kNameEdits[r],
                    platform::Check::Rule(string_ids::kColumnNotAdded, columnName[r]));
        return false;
      }
      // The host numbers the column it appended; the writes go where it says.
      targetColumn[r] = added;
    } else {
      SetColumnKind(targetColumn[r], 'N', 16, 1);
      ClearColumn(targetColumn[r]);
    }
  }
  return true;
}

void StoreColumnsDialog::OnOK() {
  // This dialog has no checks of its own in the exchange.
  UpdateData(true);
  if (!ResolveRows()) return;
  if (!PrepareColumns()) return;
  ConventionalDialog::OnOK();
}
