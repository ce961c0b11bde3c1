/*
 * Delivers announcements as log lines, marked with a prefix.
 */
#include "platform/announcements.h"

#include "platform/log.h"

void LoggedAnnouncements::Announce(const std::string& text) { Log::Info("Announced: " + text); }
