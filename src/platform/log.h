#pragma once
// The engine's log: three levels, a sink that tests can capture, stderr by default.

#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the scene object the message concerns, may be empty
};

class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message, const std::string& context = {});
    static void Write(LogLevel level, const std::string& message, const std::string& context = {});

    // Messages below this level are not printed (they still reach a capture).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
    // Sets the print level for its own life and puts the one before it back (tests).
    class PrintLevelScope {
    public:
        explicit PrintLevelScope(LogLevel level) : previous_(PrintLevel()) { SetPrintLevel(level); }
        ~PrintLevelScope() { SetPrintLevel(previous_); }
        PrintLevelScope(const PrintLevelScope&) = delete;
        PrintLevelScope& operator=(const PrintLevelScope&) = delete;

    private:
        LogLevel previous_;
    };

    // Keeps every message in memory until the capture ends; used by tests.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogEntry>& Entries() const { return entries_; }
        bool Contains(LogLevel level, const std::string& text) const;
        int Count(LogLevel level) const;

    private:
        friend class Log;
        std::vector<LogEntry> entries_;
        Capture* previous_;
    };
};
