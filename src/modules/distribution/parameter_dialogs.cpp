#include "modules/distribution/parameter_dialogs.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "modules/distribution/string_ids.h"
#include "platform/modal_driver.h"

namespace {

using platform::FormatExchangeReal;

// One member of a row: a double or an int, as the parameter's kind says.
struct RowMember {
  double* real = nullptr;
  int* whole = nullptr;
  bool Missing() const { return real != nullptr ? *real == kMissingValue : *whole == kMissingInt; }
  double Value() const { return real != nullptr ? *real : static_cast<double>(*whole); }
};

// Where a field is: its row (0..4) and its column's label, for the messages that refuse it.
struct FieldPlace {
  int row;
  std::string label;
};

// Shows the message and fails the exchange on the control with the check that refused it.
void Refuse(platform::DataExchange& exchange, int controlId, const std::string& message,
            const platform::Check& check) {
  platform::ShowMessageBox(message, platform::MessageKind::kInformation);
  exchange.Fail(controlId, check);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number a field's text holds: a finite decimal number ("nan", "inf" and hexadecimal
// numbers are words here, as in every other dialog), or nothing.
std::optional<double> NumberOf(const std::string& text) {
  if (text.empty() || text.find_first_of("nNiIxX") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsWhole(double value) {
  return value == std::floor(value) &&
         value >= static_cast<double>(std::numeric_limits<int>::min()) &&
         value <= static_cast<double>(std::numeric_limits<int>::max());
}

// A lower or upper end that checks nothing: the ends of the doubles, or of the ints for a whole
// parameter.
bool HasLimit(const ParameterField& field, double limit) {
  const double most = field.kind == ParameterKind::kWhole
                          ? static_cast<double>(std::numeric_limits<int>::max())
                          : std::numeric_limits<double>::max();
  return std::fabs(limit) < most;
}

// The lower end of a field's range as its refusal writes it: the number, and the label of the
// row's previous value when the field follows it ("5 (Lowest value)").
std::string LowerEndText(double low, const std::string& lowLabel) {
  if (lowLabel.empty()) return FormatExchangeReal(low);
  return FormatResString(string_ids::kValueOfLabel, FormatExchangeReal(low).c_str(),
                         lowLabel.c_str());
}

// "Row 2, Number of trials: enter a whole number from 1 to 1000000 (got 0.3)." The lower end is
// the row's previous value, with that value's label, when the field follows it.
std::string RangeRefusal(const FieldPlace& place, const ParameterField& field, double low,
                         const std::string& lowLabel, const std::string& typed) {
  const bool whole = field.kind == ParameterKind::kWhole;
  const std::string lowText = LowerEndText(low, lowLabel);
  const int id =
      !HasLimit(field, low) && !HasLimit(field, field.maximum)
          ? (whole ? string_ids::kEnterWholeParameter : string_ids::kEnterParameter)
      : field.strictlyAbove && !lowLabel.empty()
          ? string_ids::kEnterParameterAbove
          : (whole ? string_ids::kEnterWholeParameterFrom : string_ids::kEnterParameterFrom);
  if (id == string_ids::kEnterWholeParameter || id == string_ids::kEnterParameter) {
    return FormatResString(id, place.row + 1, place.label.c_str(), typed.c_str());
  }
  return FormatResString(id, place.row + 1, place.label.c_str(), lowText.c_str(),
                         FormatExchangeReal(field.maximum).c_str(), typed.c_str());
}

// Exchanges one field. Loading writes the member into its control unless it is missing.
// Saving reads the text as a number (a whole number for a whole parameter: "6" and "6.0" alike)
// and checks it against the field's range, whose lower end is the row's previous member as it
// holds it (the missing value after a blank one) when the field follows it; an optional field
// left blank becomes the missing value without a check.
void ExchangeField(platform::DataExchange& exchange, int controlId, const ParameterField& field,
                   RowMember member, const RowMember* previous, const FieldPlace& place,
                   const std::string& previousLabel, bool required) {
  if (exchange.failed()) return;
  exchange.setLastControl(controlId);
  platform::Dialog& dialog = exchange.dialog();
  if (!exchange.saving()) {
    if (member.Missing() && !required) return;
    dialog.SetItemText(controlId, member.real != nullptr ? FormatExchangeReal(*member.real)
                                                         : std::to_string(*member.whole));
    return;
  }
  const std::string typed = Trimmed(dialog.GetItemText(controlId));
  if (!required && typed.empty()) {
    if (member.real != nullptr) {
      *member.real = kMissingValue;
    } else {
      *member.whole = kMissingInt;
    }
    return;
  }
  const bool follows = field.afterPrevious && previous != nullptr;
  const double low = follows ? previous->Value() : field.minimum;
  const std::string lowLabel = follows ? previousLabel : std::string();
  const std::optional<double> number = NumberOf(typed);
  const bool whole = field.kind == ParameterKind::kWhole;
  const auto refuse = [&](const platform::Check& check) {
    Refuse(exchange, controlId, RangeRefusal(place, field, low, lowLabel, typed), check);
  };
  if (!number.has_value()) {
    refuse(whole ? platform::Check::Integer() : platform::Check::Number());
    return;
  }
  const double value = *number;
  if (whole && !IsWhole(value)) {
    refuse(platform::Check::Integer());
    return;
  }
  // Above the previous value, which is itself refused: a rule of the dialog's own.
  if (field.strictlyAbove && follows && !previous->Missing() && !(value > low)) {
    refuse(platform::Check::Rule(string_ids::kEnterParameterAbove, LowerEndText(low, lowLabel)));
    return;
  }
  const double lowest = whole ? std::ceil(low) : low;
  if (value < lowest || value > field.maximum) {
    refuse(platform::Check::Range(lowest, field.maximum));
    return;
  }
  // The missing value typed as a number would come back as a blank field.
  if (value == kMissingValue) {
    Refuse(exchange, controlId,
           FormatResString(string_ids::kMissingValueTypedInRow, place.row + 1, place.label.c_str()),
           platform::Check::Rule(string_ids::kMissingValueTypedInRow));
    return;
  }
  if (member.real != nullptr) {
    *member.real = value;
  } else {
    *member.whole = static_cast<int>(value);
  }
}

// Exchanges the five rows, row by row and within a row in column order, so that a field checked
// against the row's previous value sees the value just read. An optional row is either filled
// in completely or left blank.
template <typename MemberOf>
void ExchangeRows(platform::DataExchange& exchange, const FamilyChoiceEntry& entry,
                  MemberOf memberOf) {
  std::string labels[kMaxFamilyParameters];
  for (int c = 0; c < entry.parameterCount; ++c)
    labels[c] = LoadResString(ParameterLabelOf(entry, c));
  for (int r = 0; r < kParameterRowCount; ++r) {
    int blanks = 0;
    int firstBlank = 0;
    for (int c = 0; c < entry.parameterCount; ++c) {
      const RowMember member = memberOf(c, r);
      const RowMember previous = c > 0 ? memberOf(c - 1, r) : RowMember();
      const int control = kParameterControls[c][r];
      ExchangeField(exchange, control, entry.parameters[c], member, c > 0 ? &previous : nullptr,
                    FieldPlace{r, labels[c]}, c > 0 ? labels[c - 1] : std::string(), r == 0);
      if (exchange.failed()) return;
      if (member.Missing()) {
        if (blanks++ == 0) firstBlank = control;
      }
    }
    if (!exchange.saving()) continue;
    if (blanks > 0 && blanks < entry.parameterCount) {
      Refuse(exchange, firstBlank, FormatResString(string_ids::kRowIncompleteInRow, r + 1),
             platform::Check::Rule(string_ids::kRowIncompleteInRow));
      return;
    }
  }
}

void SetCaptions(platform::Dialog& dialog, const FamilyChoiceEntry& entry, bool secondLabel) {
  if (entry.captionStringId != 0) dialog.SetCaption(LoadResString(entry.captionStringId));
  if (entry.firstLabelStringId != 0) {
    dialog.SetItemText(kFirstColumnLabel, LoadResString(entry.firstLabelStringId));
  }
  if (secondLabel && entry.secondLabelStringId != 0) {
    dialog.SetItemText(kSecondColumnLabel, LoadResString(entry.secondLabelStringId));
  }
}

// The entry of a mode that this kind of dialog serves, or nullptr.
const FamilyChoiceEntry* EntryFor(int mode, ParameterDialogKind kind) {
  const FamilyChoiceEntry* entry = FindFamilyChoice(mode);
  return entry != nullptr && entry->dialog == kind ? entry : nullptr;
}

RowMember Member(ParameterKind kind, double& real, int& whole) {
  RowMember member;
  if (kind == ParameterKind::kReal) {
    member.real = &real;
  } else {
    member.whole = &whole;
  }
  return member;
}

}  // namespace

OneParameterDialog::OneParameterDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, kHelpTopic, parent) {}

bool OneParameterDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kOneParameter);
  if (entry != nullptr) SetCaptions(*this, *entry, false);
  return result;
}

void OneParameterDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kOneParameter);
  if (entry == nullptr) return;
  ExchangeRows(exchange, *entry, [this, entry](int c, int r) {
    return Member(entry->parameters[c].kind, realValue[r], intValue[r]);
  });
}

TwoParameterDialog::TwoParameterDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, 0, parent) {}

bool TwoParameterDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kTwoParameter);
  if (entry != nullptr) SetCaptions(*this, *entry, true);
  return result;
}

void TwoParameterDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kTwoParameter);
  if (entry == nullptr) return;
  ExchangeRows(exchange, *entry, [this, entry](int c, int r) {
    return c == 0 ? Member(entry->parameters[0].kind, firstReal[r], firstInt[r])
                  : Member(entry->parameters[1].kind, secondReal[r], secondInt[r]);
  });
}

TriangularDialog::TriangularDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, 0, parent) {}

void TriangularDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry& entry = FamilyChoiceOf(kFamilyTriangularChoice);
  ExchangeRows(exchange, entry, [this](int c, int r) {
    RowMember member;
    member.real = c == 0 ? &lowestValue[r] : c == 1 ? &modeValue[r] : &highestValue[r];
    return member;
  });
  if (exchange.failed() || !exchange.saving()) return;
  // A row whose three values are equal has no density.
  for (int r = 0; r < kParameterRowCount; ++r) {
    if (lowestValue[r] != kMissingValue && highestValue[r] <= lowestValue[r]) {
      Refuse(exchange, kParameterControls[2][r],
             FormatResString(string_ids::kUpperEndNotAboveInRow, r + 1),
             platform::Check::Rule(string_ids::kUpperEndNotAboveInRow));
      return;
    }
  }
}
