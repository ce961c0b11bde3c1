/*
 * Forwards each message to the engine log at the matching level, adding the name of the object
 * concerned when an error has one.
 */
#include "core/log_game.h"

#include "platform/log.h"
#include "platform/object.h"

void LogGame::DebugLog(const std::string& message) { Log::Info(message); }
void LogGame::DebugLogWarning(const std::string& message) { Log::Warning(message); }
void LogGame::DebugLogError(const std::string& message) { Log::Error(message); }
// A null context is accepted and logs an empty name.
void LogGame::DebugLogError(const std::string& message, const Object* context) {
    Log::Error(message, context ? context->DebugName() : std::string());
}
