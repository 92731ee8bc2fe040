// The virtual operations of the host's objects that the library calls, and where they sit.
//
// HostMain, the analysis record and HostFrame are objects of the host's C++ classes: each starts
// with the pointer to its class's table of virtual operations (offset 0). The library calls
// three operations through those tables, by slot number (the index of the function's address in
// the table, from 0), as member functions of a 32-bit C++ compiler are called: the object in
// the ECX register, the arguments on the stack from right to left, and the callee popping them
// (thiscall). A host declares each operation as the virtual function with that position in its
// class, with the signature below; slot 0 is the host's own (a virtual destructor, on compilers
// that give it one entry) and is never called.
//
// The 64-bit development build cannot keep a pointer in a 32-bit field: there the library
// reaches the same operations through the host services HostMarkModified, HostRefreshViews and
// HostEditVariableName instead (plugin/host_services.h).
#pragma once

#include <cstdint>

namespace host_object_slots {

// HostMain::MarkModified(int flag): the host's document changed (the library passes 1).
constexpr int kMarkModified = 1;
// AnalysisRecord::RefreshViews(int, int, int): the instance's options changed; the library
// passes 0, 0, 0.
constexpr int kRefreshViews = 1;
// HostFrame::EditVariableName(char* buffer) -> int: lets the user edit the variable name in a
// buffer of 64 characters (and its terminator); nonzero when the buffer holds a changed name.
constexpr int kEditVariableName = 1;

}  // namespace host_object_slots

// True where the host's objects carry their tables: every 32-bit build, where the library's
// 32-bit fields hold pointers (the Windows DLL, and the 32-bit reference host that tests it).
#if defined(_WIN32) && !defined(_WIN64)
#define STATMODS_HOST_OBJECT_TABLES 1
#define STATMODS_THISCALL __thiscall
#else
#define STATMODS_HOST_OBJECT_TABLES 0
#endif
