// String objects of host records: a 32-bit handle of a movable block that holds the
// zero-terminated text. A string is replaced by allocating the new text first, then freeing the
// old block, so that a failed allocation leaves the old text in place.
#pragma once

#include <string>

#include "common/blocks.h"
#include "plugin/field_ref.h"

// The text of a string object; the empty text for handle 0.
std::string ReadStringObject(Handle handle);

// Writes a new text into a string field. Returns false (old text kept) when the block cannot be
// allocated.
bool ReplaceStringObject(FieldRef<Handle> field, const std::string& text);

// Frees a string field's block and clears the field.
void ClearStringObject(FieldRef<Handle> field);
