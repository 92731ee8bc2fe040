// The results of each slot's last computation, kept by the library beside the record: the record
// holds what its layout has room for, and the module's outputs are formatted from this value.
#pragma once

#include "modules/nested/nested_results.h"

// The results of the last computation of the slot's record; nullptr when the slot holds no
// record, when the record was not computed since the library was loaded, or when the slot now
// holds another record than the one computed.
NestedResults* SlotResults(int slot);

// Keeps the results of a computation of the slot's record, in place of any earlier ones.
void KeepSlotResults(int slot, NestedResults results);
// Forgets the slot's results (a computation that starts, a new record in the slot).
void ForgetSlotResults(int slot);
// Forgets the results of every slot.
void ForgetAllSlotResults();
