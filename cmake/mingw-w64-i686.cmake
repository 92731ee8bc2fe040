# Cross build for 32-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-i686-posix).
#
#   cmake -S . -B build-win32 --toolchain cmake/mingw-w64-i686.cmake
#
# The posix threads variant of the compiler is used: its libstdc++ has std::thread and
# std::mutex, which GoogleTest's build expects. Every executable and DLL links the compiler's
# runtime statically (libgcc, libstdc++, winpthread), so that it runs with nothing beside it but
# the system's own DLLs. Programs run under wine when CMake or CTest runs them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(STATMODS_MINGW_TRIPLET i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${STATMODS_MINGW_TRIPLET}-gcc-posix ${STATMODS_MINGW_TRIPLET}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${STATMODS_MINGW_TRIPLET}-g++-posix
                                      ${STATMODS_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${STATMODS_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${STATMODS_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# SSE2 arithmetic instead of the x87 unit's 80-bit registers, so that doubles round as they do
# in the native build. A host calls the exports with the stack aligned to 4 bytes only, so every
# function that needs more realigns it.
set(STATMODS_MINGW_FLAGS "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_C_FLAGS_INIT "${STATMODS_MINGW_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${STATMODS_MINGW_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(STATMODS_WINE NAMES wine)
if(STATMODS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STATMODS_WINE})
endif()
