#pragma once
// What the page gives players of every eye (web/page/boot.js): the live region a screen
// reader listens to, the description of how to play that labels the game, and the
// system's reduced-motion preference, followed while the game runs.

#include <string>

#include "platform/announcements.h"

class Engine;

// The game's announcements, written into the page's polite live region.
class LiveRegionAnnouncements final : public AnnouncementOutput {
public:
    void Announce(const std::string& text) override;
};

namespace page_access {

// The text that describes the game to assistive technology (how to play with the keys).
void Describe(const std::string& text);
// Reports the page's prefers-reduced-motion now and at every change to the engine as the
// system's setting. The engine must outlive the page.
void FollowReducedMotion(Engine& engine);

}  // namespace page_access
