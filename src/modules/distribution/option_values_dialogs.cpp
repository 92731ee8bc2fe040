/*
 * Runs two option dialogs whose constructors pick the template, whose OnInitDialog sets the
 * caption, and whose DoDataExchange passes the public members and their permitted range to the
 * exchange helpers.
 */
#include "modules/distribution/option_values_dialogs.h"

#include <limits>

#include "common/resource_strings.h"
#include "modules/distribution/string_ids.h"

namespace {

// The ends of a probability in percent: 0 and 100 have no quantile for most families.
constexpr RealRange kOpenPercentRange = kLevelPercentRange;
// The lower end is -max() because min() is the smallest positive normal double and would shut out
// zero and negative x.
constexpr RealRange kAnyValueRange{-std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::max()};

}  // namespace

FiveNumbersDialog::FiveNumbersDialog(Kind kind, platform::WindowHandle parent)
    : ConventionalDialog(kind == Kind::kValues ? kValuesTemplateId : kPercentsTemplateId, 0,
                         parent),
      kind_(kind) {}

bool FiveNumbersDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  SetCaption(LoadResString(kind_ == Kind::kValues ? string_ids::kValuesDialogCaption
                                                  : string_ids::kPercentsDialogCaption));
  return result;
}

void FiveNumbersDialog::DoDataExchange(platform::DataExchange& exchange) {
  const RealRange range = kind_ == Kind::kValues ? kAnyValueRange : kOpenPercentRange;
  ExchangeRequiredReal(exchange, kNumberControls[0], numbers[0], range.minimum, range.maximum);
  // Starts at 1 because field 0 was exchanged above as the required one.
  for (int i = 1; i < kCount; ++i) {
    ExchangeOptionalReal(exchange, kNumberControls[i], numbers[i], range.minimum, range.maximum);
  }
}

PointCountDialog::PointCountDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, 0, parent) {}

bool PointCountDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  SetCaption(LoadResString(string_ids::kPointCountDialogCaption));
  return result;
}

void PointCountDialog::DoDataExchange(platform::DataExchange& exchange) {
  // The upper end is read at each exchange, so a caller sets maximum before showing the dialog; a
  // maximum below 2 leaves the range empty.
  ExchangeRequiredInt(exchange, kCountControl, count, 2, maximum);
}
