#pragma once
// What the process itself has used: CPU time (all threads, user and system) and resident
// memory.

// Seconds of CPU time since the process started.
double ProcessCpuSeconds();
// Resident memory in megabytes (VmRSS), or a negative number where it cannot be read.
double ResidentMegabytes();
// The most resident memory so far (VmHWM), the same way.
double PeakResidentMegabytes();
