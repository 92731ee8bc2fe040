// The processors this process may run on.
#pragma once

namespace platform {

// The number of processors in the process's affinity mask (what `taskset` or a job object
// allows it), at least 1. The count of the machine's processors, which ignores the mask, starts
// threads that only wait for each other on a process pinned to a few cores.
unsigned UsableProcessorCount();

}  // namespace platform
