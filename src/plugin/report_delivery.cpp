#include "plugin/report_delivery.h"

#include <cstring>

#include "plugin/host_services.h"
#include "plugin/library_state.h"

void EmitReportText(const std::string& text, int slot, int outputType) {
  ReceiveReportText(slot, outputType, text.c_str());
}

void AppendNoteText(std::string& text, void* record, int outputType) {
  LibraryState& library = Library();
  library.noteBuffer[0] = '\0';
  GetNoteText(record, outputType, library.noteBuffer, kNoteBufferSize, 0, 0);
  // A host that forgets the terminator cannot make the library read past its buffer.
  library.noteBuffer[kNoteBufferSize - 1] = '\0';
  if (library.noteSwitch != 0) text += library.noteBuffer;
}
