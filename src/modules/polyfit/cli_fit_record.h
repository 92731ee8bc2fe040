// A polynomial fit's record read from a JSON document: the values a fit leaves for the
// explanations of its outputs, by the names of the record's fields.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "modules/polyfit/record.h"

namespace statmod_cli {

// The names of the document's fields, in the order of the record.
const std::vector<std::string>& FitRecordFieldNames();

// Checks the document and writes its fields into the record, whose names (the two column name
// string objects) it replaces. Every field that the explanations of the asked outputs read must
// be there, given what the others say (a fit that was not tested has no test probabilities of
// its terms); every field that is there must have its type and range, whether read or not, and
// no other field may be. Returns the refusal, naming the field, or the empty text.
std::string ReadFitRecord(const nlohmann::json& document, const std::vector<int>& outputs,
                          PolyfitRecordView record);

}  // namespace statmod_cli
