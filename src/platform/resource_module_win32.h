// The module whose resources the library's templates and pictures are: the image that holds
// this code (statmods.dll, or the program the library is linked into).
#pragma once

#include <windows.h>

// The linker's symbol at the start of the image that holds this code: its module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

inline HINSTANCE ResourceModule() {
  return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

}  // namespace platform
