#pragma once
// LogGame: the game's thin wrapper over the engine log.

#include <string>

class Object;

struct LogGame {
    static void DebugLog(const std::string& message);
    static void DebugLogWarning(const std::string& message);
    static void DebugLogError(const std::string& message);
    static void DebugLogError(const std::string& message, const Object* context);
};
