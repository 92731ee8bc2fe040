// The library-wide entry that opens the expression dialog.
#include "dialogs/expression_dialog.h"
#include "plugin/entries.h"
#include "plugin/entry_family.h"

extern "C" std::int32_t STATMODS_STDCALL StatmodsExpressionDialog() {
  return GuardEntry(0, [] {
    ExpressionDialog dialog;
    return dialog.DoModal() == platform::kIdOk ? 1 : 0;
  });
}
