/*
 * Hands a message first to the current capture, if there is one, then to stderr when its level
 * reaches the print level. Captures form a stack linked through one shared pointer, so they must
 * end in the reverse order of their creation. That pointer and the print level are shared by the
 * whole process.
 */
#include "platform/log.h"

#include <cstdio>

namespace {
Log::Capture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message, const std::string& context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, const std::string& message, const std::string& context) {
    // Only the innermost capture records: an outer one misses what is written while a nested one
    // lives.
    if (g_capture) g_capture->entries_.push_back({level, message, context});
    // Relies on the enum running from least to most severe: with Warning (1) set, Info (0) stops
    // here.
    if (static_cast<int>(level) < static_cast<int>(g_printLevel)) return;
    if (context.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(), context.c_str());
}

void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }
LogLevel Log::PrintLevel() { return g_printLevel; }

Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }
Log::Capture::~Capture() { g_capture = previous_; }

bool Log::Capture::Contains(LogLevel level, const std::string& text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int Log::Capture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}
