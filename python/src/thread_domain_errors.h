// The library's domain errors as the thread that reports them sees them.
//
// The library keeps one record of its domain errors for the whole process; when points are
// evaluated on several threads at once, that record cannot say which point reported. A handler
// installed here counts each thread's reports in a record of that thread's own (the library calls
// its handler on the reporting thread), so that a loop can tell whether the call it just made
// reported, whatever the other threads do.
#pragma once

// Installs the handler, once; the handler it replaces, if any, is still called after it.
void CountDomainErrorsPerThread();

// The reports made on the calling thread since it started.
unsigned long DomainErrorsOnThisThread();

// The routine that reported last on the calling thread, or "" before its first report.
const char* LastDomainErrorOnThisThread();
