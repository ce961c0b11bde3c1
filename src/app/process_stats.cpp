/*
 * Asks the system what this process has used: getrusage for CPU time, a fresh scan of
 * /proc/self/status for memory. CPU time is a running total, so the cost of a span is the
 * difference of two readings.
 */
#include "app/process_stats.h"

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {
// A "Name:   123 kB" line of /proc/self/status in megabytes.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field + ":";
    while (std::getline(status, line)) {
        // The colon in the key keeps a longer field name with the same beginning from matching.
        if (line.rfind(key, 0) != 0) continue;
        std::istringstream fields(line.substr(key.size()));
        double kilobytes = -1;
        fields >> kilobytes;
        // 204800 kB comes out as 200 MB.
        return kilobytes < 0 ? -1 : kilobytes / 1024.0;
    }
    return -1;
}
}  // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS"); }
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM"); }
