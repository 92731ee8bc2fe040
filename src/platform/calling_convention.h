// Calling convention and export markers of the library's entry family.
//
// The library's real target is 32-bit Windows, where every exported entry and every host
// service uses the standard calling convention (the callee pops its arguments). On other
// targets the macros expand to the platform's default convention.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define STATMODS_STDCALL __stdcall
#else
#define STATMODS_STDCALL
#endif

#if defined(_WIN32)
#if defined(STATMODS_BUILDING_LIBRARY)
#define STATMODS_EXPORT __declspec(dllexport)
#else
#define STATMODS_EXPORT
#endif
#if defined(STATMODS_BUILDING_HOST_SERVICES)
#define STATMODS_HOST_API __declspec(dllexport)
#else
#define STATMODS_HOST_API
#endif
#else
#define STATMODS_EXPORT __attribute__((visibility("default")))
#define STATMODS_HOST_API __attribute__((visibility("default")))
#endif
