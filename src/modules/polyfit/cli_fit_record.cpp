// Reading a polynomial fit's record from JSON. A table gives each field its name, kind and
// offset in the record; the checks of a field's kind are shared, and what each output reads is
// stated once, in RequiredFields, with the conditions the explanations apply.
#include "modules/polyfit/cli_fit_record.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>

#include "common/names.h"
#include "modules/polyfit/fit_explanations.h"
#include "modules/polyfit/record_layout.h"
#include "plugin/string_object.h"

namespace statmod_cli {
namespace {

using nlohmann::json;

enum class Kind {
  kName,               // a column name
  kInt,                // any 32-bit integer
  kCount,              // an integer at or above 0
  kNumber,             // any finite number
  kCountNumber,        // a count held as a number: at or above 0
  kProbability,        // a number from 0 to 1
  kFitProbability,     // a probability, or null for a fit that was not tested
  kOptionWords,        // three integers: the option words of outputs 10, 11 and 12
  kTermNumbers,        // degree + 1 numbers, of terms 0 to degree
  kTermProbabilities,  // degree + 1 probabilities
};

struct Field {
  const char* name;
  Kind kind;
  std::uint32_t offset;  // the column index for kName
};

// In the order of the record; "degree" comes before the fields whose length it gives.
const Field kFields[] = {
    {"response", Kind::kName, polyfit_layout::kResponseColumn},
    {"predictor", Kind::kName, polyfit_layout::kPredictorColumn},
    {"fitKind", Kind::kInt, polyfit_layout::kFitKind},
    {"outputOptions", Kind::kOptionWords, polyfit_layout::kOutputOption},
    {"degree", Kind::kInt, polyfit_layout::kDegree},
    {"bandLevel", Kind::kNumber, polyfit_layout::kBandLevel},
    {"output4Value", Kind::kNumber, polyfit_layout::kOutput4Value},
    {"spreadValue", Kind::kNumber, polyfit_layout::kSpreadValue},
    {"countValue", Kind::kCountNumber, polyfit_layout::kCountValue},
    {"checkValue", Kind::kProbability, polyfit_layout::kCheckValue},
    {"fitValue4", Kind::kNumber, polyfit_layout::kFitValue4},
    {"coefficients", Kind::kTermNumbers, polyfit_layout::kCoefficients},
    {"secondTestCount", Kind::kInt, polyfit_layout::kSecondTestCount},
    {"extraCount7", Kind::kCount, polyfit_layout::kExtraCount7},
    {"markedCount7", Kind::kCount, polyfit_layout::kMarkedCount7},
    {"markedSubCount7", Kind::kCount, polyfit_layout::kMarkedSubCount7},
    {"markedCount6", Kind::kCount, polyfit_layout::kMarkedCount6},
    {"markedSubCount6", Kind::kCount, polyfit_layout::kMarkedSubCount6},
    {"bandSwitch1", Kind::kInt, polyfit_layout::kBandSwitch1},
    {"bandSwitch2", Kind::kInt, polyfit_layout::kBandSwitch2},
    {"fitValue1", Kind::kNumber, polyfit_layout::kFitValue1},
    {"fitValue2", Kind::kNumber, polyfit_layout::kFitValue2},
    {"fitSignificance", Kind::kFitProbability, polyfit_layout::kFitSignificance},
    {"secondSignificance", Kind::kProbability, polyfit_layout::kSecondSignificance},
    {"fitValue3", Kind::kNumber, polyfit_layout::kFitValue3},
    {"termSignificance", Kind::kTermProbabilities, polyfit_layout::kTermSignificance},
    {"output7Value", Kind::kNumber, polyfit_layout::kOutput7Value},
};

// The record's fields by offset; the view's own accessors name the same offsets.
class RecordFields : public PolyfitRecordView {
 public:
  explicit RecordFields(PolyfitRecordView view) : PolyfitRecordView(view) {}
  void SetInt(std::uint32_t offset, std::int32_t value) const { At<std::int32_t>(offset) = value; }
  void SetDouble(std::uint32_t offset, double value) const { At<double>(offset) = value; }
};

std::string Quoted(const std::string& name) {
  return "field \"" + name + "\"";
}

// How a JSON value is called in a message.
std::string TypeName(const json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true or false";
  if (value.is_number_integer() || value.is_number_unsigned()) return "the integer " + value.dump();
  if (value.is_number()) return "the number " + value.dump();
  if (value.is_string()) return "a text";
  if (value.is_array()) return "an array";
  return "an object";
}

std::string Number(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

// The checks of one value of a field (an element of an array field is named name[i]). Each
// returns the refusal, or the empty text with the value read.
std::string ReadInt(const std::string& name, const json& value, std::int32_t minimum,
                    std::int32_t& result) {
  if (!value.is_number_integer() && !value.is_number_unsigned()) {
    return Quoted(name) + " must be a whole number, not " + TypeName(value);
  }
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                        : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) return Quoted(name) + " is out of the range of a 32-bit integer: " + value.dump();
  result = value.get<std::int32_t>();
  if (result < minimum) {
    return Quoted(name) + " is a count: it must be " + std::to_string(minimum) + " or more, not " +
           value.dump();
  }
  return std::string();
}

std::string ReadDouble(const std::string& name, const json& value, Kind kind, double& result) {
  if (!value.is_number()) return Quoted(name) + " must be a number, not " + TypeName(value);
  result = value.get<double>();
  if (!std::isfinite(result)) return Quoted(name) + " must be a finite number";
  if ((kind == Kind::kProbability || kind == Kind::kFitProbability) &&
      !(result >= 0.0 && result <= 1.0)) {
    return Quoted(name) + " is a probability: it must be from 0 to 1, not " + Number(result) +
           (kind == Kind::kFitProbability ? " (null: the fit was not tested)" : "");
  }
  if (kind == Kind::kCountNumber && result < 0.0) {
    return Quoted(name) + " is a count: it must be 0 or more, not " + Number(result);
  }
  return std::string();
}

std::string ReadName(const std::string& name, const json& value, std::string& result) {
  if (!value.is_string()) return Quoted(name) + " must be a text, not " + TypeName(value);
  result = value.get<std::string>();
  if (!IsWellFormedName(result)) {
    return Quoted(name) +
           " must be a column name: 1 to 10 letters, digits, '_' or '.', beginning with a "
           "letter, not \"" +
           result + "\"";
  }
  return std::string();
}

// An array field's elements, each read by element(name[i], value, index).
template <typename Element>
std::string ReadArray(const std::string& name, const json& value, std::size_t length,
                      const std::string& elements, Element element) {
  if (!value.is_array() || value.size() != length) {
    return Quoted(name) + " must be an array of " + std::to_string(length) + " " + elements +
           ", not " +
           (value.is_array() ? "an array of " + std::to_string(value.size()) : TypeName(value));
  }
  for (std::size_t i = 0; i < length; ++i) {
    std::string error = element(name + "[" + std::to_string(i) + "]", value[i], i);
    if (!error.empty()) return error;
  }
  return std::string();
}

// Reads one field that the document has into the record.
std::string ReadField(const Field& field, const json& value, const RecordFields& record) {
  const std::string name = field.name;
  switch (field.kind) {
    case Kind::kName: {
      std::string text;
      std::string error = ReadName(name, value, text);
      if (error.empty() &&
          !ReplaceStringObject(record.column(static_cast<int>(field.offset)).name(), text)) {
        error = "not enough memory for " + Quoted(name);
      }
      return error;
    }
    case Kind::kInt:
    case Kind::kCount: {
      std::int32_t number = 0;
      const std::int32_t minimum =
          field.kind == Kind::kCount ? 0 : std::numeric_limits<std::int32_t>::min();
      std::string error = ReadInt(name, value, minimum, number);
      if (!error.empty()) return error;
      if (field.offset == polyfit_layout::kDegree &&
          (number < 0 || number > polyfit_layout::kMaxDegree)) {
        return Quoted(name) + " must be from 0 to " + std::to_string(polyfit_layout::kMaxDegree) +
               ", not " + std::to_string(number);
      }
      record.SetInt(field.offset, number);
      return std::string();
    }
    case Kind::kFitProbability:
      if (value.is_null()) {
        record.SetDouble(field.offset, kUntested);
        return std::string();
      }
      [[fallthrough]];
    case Kind::kNumber:
    case Kind::kCountNumber:
    case Kind::kProbability: {
      double number = 0.0;
      std::string error = ReadDouble(name, value, field.kind, number);
      if (error.empty()) record.SetDouble(field.offset, number);
      return error;
    }
    case Kind::kOptionWords:
      return ReadArray(name, value, 3, "option words, of outputs 10, 11 and 12",
                       [&](const std::string& element, const json& v, std::size_t i) {
                         std::int32_t word = 0;
                         std::string error =
                             ReadInt(element, v, std::numeric_limits<int>::min(), word);
                         if (error.empty()) record.outputOption(static_cast<int>(i)) = word;
                         return error;
                       });
    case Kind::kTermNumbers:
    case Kind::kTermProbabilities: {
      const int terms = record.degree() + 1;
      const Kind elementKind =
          field.kind == Kind::kTermNumbers ? Kind::kNumber : Kind::kProbability;
      return ReadArray(name, value, static_cast<std::size_t>(terms),
                       std::string(elementKind == Kind::kNumber ? "numbers" : "probabilities") +
                           ", of the terms 0 to " + std::to_string(terms - 1) + " (the degree)",
                       [&](const std::string& element, const json& v, std::size_t i) {
                         double number = 0.0;
                         std::string error = ReadDouble(element, v, elementKind, number);
                         if (error.empty())
                           record.SetDouble(field.offset + 8u * static_cast<std::uint32_t>(i),
                                            number);
                         return error;
                       });
    }
  }
  return std::string();
}

// The fit's rounded count, as the explanations read it (a count beyond the int range as the
// largest int; the value is at or above 0).
int RoundedCount(double value) {
  const double rounded = std::floor(value + kCountRounding);
  if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

// The fields that the explanation of an output reads, given the fields already read (the
// conditions are those under which the explanation quotes or compares a field).
std::vector<std::string> RequiredFields(int outputType, const PolyfitRecordView& r, bool tested) {
  switch (outputType) {
    case 1:
      if (!tested) return {"fitSignificance", "fitValue1", "fitValue2", "fitValue4", "checkValue"};
      return {"fitSignificance", "fitValue1", "fitValue2",       "fitValue4",
              "checkValue",      "fitValue3", "termSignificance"};
    case 2:
      return r.degree() > 0 ? std::vector<std::string>{"termSignificance"}
                            : std::vector<std::string>{};
    case 3:
      return r.secondTestCount() > 0
                 ? std::vector<std::string>{"secondTestCount", "secondSignificance"}
                 : std::vector<std::string>{"secondTestCount"};
    case 4:
      return RoundedCount(r.countValue()) != 0
                 ? std::vector<std::string>{"countValue", "output4Value"}
                 : std::vector<std::string>{"countValue"};
    case 5:
      return {"bandLevel"};
    case 6:
      return {"markedCount6", "markedSubCount6"};
    case 7:
      return {"output7Value", "markedCount7", "markedSubCount7", "extraCount7"};
    case 8:
      if (r.bandSwitch1() != 0 || r.bandSwitch2() != 0)
        return {"fitKind", "bandSwitch1", "bandSwitch2", "bandLevel"};
      return {"fitKind", "bandSwitch1", "bandSwitch2"};
    case 10:
    case 11:
    case 12: {
      // The long form needs the option word 1, a count above 1 and a spread above 0, read in
      // that order.
      std::vector<std::string> fields = {"outputOptions"};
      if (r.outputOption(outputType - 10) != 1) return fields;
      fields.push_back("countValue");
      if (RoundedCount(r.countValue()) > 1) fields.push_back("spreadValue");
      return fields;
    }
    default:
      return {};
  }
}

// A known field of the same name but for letter case, for the message of an unknown one.
std::string SpelledLike(const std::string& name) {
  for (const Field& field : kFields) {
    const std::string known = field.name;
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < known.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(known[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return known;
  }
  return std::string();
}

}  // namespace

const std::vector<std::string>& FitRecordFieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Field& field : kFields) all.push_back(field.name);
    return all;
  }();
  return names;
}

std::string ReadFitRecord(const json& document, const std::vector<int>& outputs,
                          PolyfitRecordView view) {
  if (!document.is_object()) {
    return "the record must be a JSON object of the fit's fields, not " + TypeName(document);
  }
  for (const auto& item : document.items()) {
    bool known = false;
    for (const Field& field : kFields) known = known || item.key() == field.name;
    if (known) continue;
    const std::string like = SpelledLike(item.key());
    return Quoted(item.key()) + " is not a field of the fit's record" +
           (like.empty() ? " (statmod explain-fit --help lists them)"
                         : " (did you mean \"" + like + "\"?)");
  }
  // Every output reads the two names, the degree and the coefficients (the model's name and the
  // equation are formed for each).
  for (const char* always : {"response", "predictor", "degree", "coefficients"}) {
    if (!document.contains(always)) return Quoted(always) + " is missing: every output needs it";
  }
  const RecordFields record(view);
  for (const Field& field : kFields) {
    if (!document.contains(field.name)) continue;
    const std::string error = ReadField(field, document[field.name], record);
    if (!error.empty()) return error;
  }
  if (record.markedSubCount6() > record.markedCount6() && document.contains("markedSubCount6") &&
      document.contains("markedCount6")) {
    return Quoted("markedSubCount6") + " counts a part of markedCount6: it cannot be above it";
  }
  if (record.markedSubCount7() > record.markedCount7() && document.contains("markedSubCount7") &&
      document.contains("markedCount7")) {
    return Quoted("markedSubCount7") + " counts a part of markedCount7: it cannot be above it";
  }
  const bool tested =
      !document.contains("fitSignificance") || !document["fitSignificance"].is_null();
  for (int outputType : outputs) {
    for (const std::string& name : RequiredFields(outputType, record, tested)) {
      if (!document.contains(name)) {
        return Quoted(name) + " is missing: output " + std::to_string(outputType) + " needs it";
      }
    }
  }
  return std::string();
}

}  // namespace statmod_cli
