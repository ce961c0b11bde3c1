#pragma once
// Announcements: short sentences that tell a screen reader what happened in the game ("Seven
// of hearts to the foundation"). The game writes them; a backend delivers them where the
// platform's assistive technology listens (a browser's live region). A platform without
// one keeps the default, which only logs them at info level; tests record them.

#include <string>
#include <vector>

class AnnouncementOutput {
public:
    virtual ~AnnouncementOutput() = default;
    // One sentence or a few, in the order they should be read.
    virtual void Announce(const std::string& text) = 0;
};

// The default: the text goes to the log at info level, which is not printed unless asked.
class LoggedAnnouncements final : public AnnouncementOutput {
public:
    void Announce(const std::string& text) override;
};

// Keeps every announcement, for tests.
class RecordedAnnouncements final : public AnnouncementOutput {
public:
    void Announce(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};
