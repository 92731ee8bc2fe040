// Calls into a DLL with the stack pointer measured around each call.
//
// StdcallProbe pushes 32-bit argument words right to left, as a caller of the standard calling
// convention does, calls the entry and compares the stack pointer after the return with the one
// before the pushes. A callee of the standard convention pops its own arguments: the drift is 0.
// A callee of the C convention leaves them (drift -4 * count); a callee that pops more or fewer
// bytes than were pushed shows the difference. The probe puts the stack pointer back itself, so
// the caller survives every one of these.
#pragma once

#include <cstdint>
#include <type_traits>

extern "C" std::int32_t StdcallProbe(const void* entry, const std::uint32_t* words,
                                     std::int32_t count, std::int32_t* stackDrift);

namespace winhost {

template <typename T>
std::uint32_t ArgumentWord(T value) {
  static_assert(sizeof(T) == 4, "every argument of an entry is one 32-bit word");
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
  } else {
    return static_cast<std::uint32_t>(value);
  }
}

// One probed call: the entry's result (0 for an entry without one) and the stack drift.
struct ProbedCall {
  std::int32_t result = 0;
  std::int32_t stackDrift = 0;
};

// Calls any function through the probe with the given argument words, whatever its declared
// convention.
template <typename Function, typename... Args>
ProbedCall ProbeCall(Function* function, Args... args) {
  const std::uint32_t words[sizeof...(Args) + 1] = {ArgumentWord(args)..., 0};
  ProbedCall call;
  call.result = StdcallProbe(reinterpret_cast<const void*>(function), words,
                             static_cast<std::int32_t>(sizeof...(Args)), &call.stackDrift);
  return call;
}

}  // namespace winhost
