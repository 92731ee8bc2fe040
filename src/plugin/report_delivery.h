// Delivery of finished report texts to the host's output of a slot.
#pragma once

#include <string>

void EmitReportText(const std::string& text, int slot, int outputType);

// Appends the host's note of a record's output to a report when the library's note switch is
// on (the note is always asked for, so that the host sees the request).
void AppendNoteText(std::string& text, void* record, int outputType);
