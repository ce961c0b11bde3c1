// The page's visibility and leaving, as the engine's lifecycle hears them.
#include "backends/web/page_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_lifecycle.h"

namespace {
enum class Page { Hidden, Visible, Left, LeftForCache, BackFromCache };

std::string Heard(const std::vector<Page>& events) {
    AppLifecycle lifecycle;
    std::string heard;
    lifecycle.Listen([&](AppEvent e) {
        heard += e == AppEvent::Hidden ? "hidden " : e == AppEvent::Shown ? "shown " : "quit ";
    });
    PageLifecycle page(lifecycle);
    for (Page event : events) {
        switch (event) {
            case Page::Hidden: page.DocumentHidden(true); break;
            case Page::Visible: page.DocumentHidden(false); break;
            case Page::Left: page.PageHidden(false); break;
            case Page::LeftForCache: page.PageHidden(true); break;
            case Page::BackFromCache: page.PageShown(); break;
        }
    }
    return heard;
}
}  // namespace

TEST(PageLifecycle, TellsTheEngineWhenTheGameIsSeenHiddenAndLeft) {
    struct Case {
        std::vector<Page> events;
        const char* heard;
    } cases[] = {
        {{Page::Hidden, Page::Visible}, "hidden shown "},
        {{Page::Hidden, Page::Hidden}, "hidden "},
        // Closing a tab: hidden first, then left for good.
        {{Page::Hidden, Page::Left}, "hidden quit "},
        // A browser that tells only the leaving still has the game kept first.
        {{Page::Left}, "hidden quit "},
        {{Page::LeftForCache, Page::BackFromCache}, "hidden shown "},
        // Back from the cache but still behind another tab: not seen yet.
        {{Page::Hidden, Page::LeftForCache, Page::BackFromCache}, "hidden "},
        {{Page::Hidden, Page::LeftForCache, Page::BackFromCache, Page::Visible}, "hidden shown "},
        {{Page::Left, Page::Left}, "hidden quit "},
    };
    for (const Case& c : cases) EXPECT_EQ(Heard(c.events), c.heard);
}
