// statmod distribution --list: the twenty-two families in the order of the family choice dialog,
// each with its index (what --family takes beside a name), the library's family code (what
// statmod eval takes), its other names, its parameters in the order of a --row (name and meaning
// from the library's catalog of families, and what the row's field takes as the parameter
// dialog checks it) and the R function of the same distribution. Also how --family finds a
// family from what a user types.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "modules/distribution/distribution_families.h"

namespace statmod_cli {

// The choice a --family names: its index 0..21, or a family's name or another of its names in
// the library's catalog (letter case, blanks, hyphens and underscores aside); -1 for none.
FamilyChoice FamilyChoiceNamed(const std::string& family);
// The refusal of a --family that names no family, with the closest name when one is close.
std::string UnknownFamilyMessage(const std::string& family);

// What parameter c of the family's rows takes, as a refusal of it says: "a number", "a whole
// number from 1 to 99999999", "a number above the lowest value up to 99999999.99"; `previous`
// names parameter c - 1 for a field bounded by it.
std::string ParameterTakes(const FamilyChoiceEntry& family, int c, const std::string& previous);

// The list as text, of every family or (a choice 0..21 in `only`) of one.
std::string FamilyListText(FamilyChoice only);
// The same as a JSON array: [{"index", "code", "name", "aliases", "counting", "parameters":
// [{"name", "meaning", "range", "whole", "takes"}...], "r"}...], where "range" is the library's
// range of the parameter and "takes" what --row takes.
nlohmann::json FamilyListJson(FamilyChoice only);

}  // namespace statmod_cli
