// The library's domain errors as the thread that reports them sees them.
//
// The library keeps one record of its domain errors for the whole process; when points are
// evaluated on several threads at once, that record cannot say which point reported. A handler
// installed here counts each thread's reports in a record of that thread's own (the library calls
// its handler on the reporting thread), so that a loop can tell whether the call it just made
// reported, whatever the other threads do.
#pragma once

struct ThreadDomainErrors {
  unsigned long count = 0;  // reports made on the thread since it started
  const char* last = "";    // the routine that reported last there, "" before the first report
};

// Installs the handler, once; the handler it replaces, if any, is still called after it.
void CountDomainErrorsPerThread();

// The calling thread's record. A loop over points takes it once (finding a thread's own variable
// costs a call in a shared library) and reads it after each call of a routine, which may report.
const ThreadDomainErrors& DomainErrorsOfThisThread();
