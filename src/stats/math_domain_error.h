// The one reporting point for numerical trouble in the distribution library.
//
// The guarded wrappers of safe_math.h call MathDomainError when an argument lies outside the
// domain of an elementary function, and the routines call it when their own argument checks
// refuse an input. It records the event where a host or a test can read it (a running count and
// the name of the last routine that reported) and hands it to an optional handler, through which
// the plug-in layer can route it to its own message convention. It always returns to its caller,
// which then goes on with its documented replacement value.
//
// The record may be written from any thread: the count is an atomic counter and the last name an
// atomic pointer to the reporting routine's string literal (which lives as long as the program),
// so that routines evaluated on several threads at once never race on it. With several threads
// reporting, the count is their total and the name that of one of the last reporters. The handler
// is called on the thread that reports, while its routine waits; a handler installed where
// routines run on worker threads must itself be safe to call from any of them.
#pragma once

// Signature of a handler installed by the embedding layer; it receives the routine's name.
using MathDomainErrorHandler = void (*)(const char* routine);

// Reports a domain error in `routine` (a string literal naming the reporting routine), and calls
// the handler, if one is installed, on the calling thread.
void MathDomainError(const char* routine);

// Number of domain errors reported since the last reset.
unsigned long MathDomainErrorCount();

// Name of the routine that reported last, or "" when nothing was reported since the last reset.
const char* LastMathDomainError();

// Sets the count to 0 and forgets the last routine's name.
void ResetMathDomainErrors();

// Installs `handler` (nullptr removes it) and returns the handler it replaces.
MathDomainErrorHandler SetMathDomainErrorHandler(MathDomainErrorHandler handler);
