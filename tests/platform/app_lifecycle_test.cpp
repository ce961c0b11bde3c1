// The app's lifecycle: each change is told once, a listener may stop listening while it
// is told, and a Listening ends with its owner.

#include "platform/app_lifecycle.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine.h"

TEST(AppLifecycle, ChangesAreToldOnceAndListenersMayLeaveWhileTold) {
    Engine engine;  // listeners run guarded by the engine
    AppLifecycle lifecycle;
    std::vector<AppEvent> first, second;
    int secondId = 0;
    lifecycle.Listen([&](AppEvent e) {
        first.push_back(e);
        lifecycle.StopListening(secondId);  // the other listener leaves before its turn
    });
    secondId = lifecycle.Listen([&](AppEvent e) { second.push_back(e); });

    lifecycle.SetVisible(true);  // no change
    lifecycle.SetVisible(false);
    lifecycle.SetVisible(false);
    lifecycle.SetVisible(true);
    lifecycle.Quit();
    lifecycle.Quit();
    EXPECT_EQ(first, (std::vector<AppEvent>{AppEvent::Hidden, AppEvent::Shown, AppEvent::Quitting}));
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(lifecycle.IsQuitting());
}

TEST(AppLifecycle, AListeningStopsWithItsOwner) {
    Engine engine;
    AppLifecycle lifecycle;
    int told = 0;
    {
        AppLifecycle::Listening listening;
        listening.Start(lifecycle, [&](AppEvent) { ++told; });
        lifecycle.SetVisible(false);
    }
    lifecycle.SetVisible(true);
    EXPECT_EQ(told, 1);
}
