/*
 * Keeps one list of dialog templates for the whole program, builds the standard buttons and turns
 * a Text into its string. Registration objects fill the list; AllTemplates sorts a copy, so
 * FindTemplate still searches in registration order.
 */
#include "dialogs/dialog_template.h"

#include <algorithm>

#include "common/resource_strings.h"
#include "platform/modal_driver.h"

namespace dialog_template {
namespace {

std::vector<const Template*>& Registry() {
  // Built on first use, so Registration objects of other source files can add to it during static
  // initialisation, in whatever order those files are initialised.
  static std::vector<const Template*> templates;
  return templates;
}

}  // namespace

Control OkButton(int x, int y) {
  return {platform::kIdOk, Kind::kDefaultButton, Literal("OK"), x, y, kButtonWidth, kButtonHeight};
}

Control CancelButton(int x, int y, const char* text) {
  return {platform::kIdCancel, Kind::kButton, Literal(text), x, y, kButtonWidth, kButtonHeight};
}

Control HelpButton(int x, int y) {
  return {platform::kIdHelp, Kind::kButton, Literal("&Help"), x, y, kButtonWidth, kButtonHeight};
}

Registration::Registration(const Template& dialog) {
  // Stores the address only: the template must outlive every use of the list.
  Registry().push_back(&dialog);
}

std::vector<const Template*> AllTemplates() {
  std::vector<const Template*> templates = Registry();
  std::sort(templates.begin(), templates.end(),
            [](const Template* a, const Template* b) { return a->templateId < b->templateId; });
  return templates;
}

const Template* FindTemplate(int templateId) {
  for (const Template* dialog : Registry()) {
    if (dialog->templateId == templateId) return dialog;
  }
  return nullptr;
}

bool IsLibraryTemplate(const Template& dialog) {
  const std::string path = dialog.sourceFile;
  return path.find("/src/") != std::string::npos || path.find("\\src\\") != std::string::npos;
}

std::string Resolve(const Text& text) {
  // A literal wins over a number, even when it is empty.
  if (text.literal != nullptr) return text.literal;
  if (text.stringId != 0) return LoadResString(text.stringId);
  return std::string();
}

}  // namespace dialog_template
