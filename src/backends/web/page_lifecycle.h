#pragma once
// PageLifecycle: the page's own notices turned into the engine's lifecycle. The game can be
// seen while the document is visible and the page has not been left: "visibilitychange"
// to hidden (another tab, the browser minimised, the phone's screen off) and "pagehide"
// (the tab closed or reloaded, another address followed) both make it hidden, so the
// game keeps its game in progress and its time played at once, before the browser may
// end the page without another word. A "pagehide" whose page is not kept in the
// back-forward cache is also the program quitting; "pageshow" brings a cached page back.

class AppLifecycle;

class PageLifecycle {
public:
    explicit PageLifecycle(AppLifecycle& lifecycle) : lifecycle_(lifecycle) {}

    // Registers the page's "pagehide" and "pageshow" (the visibility comes through
    // WebPage's own handler). The listeners stay: this must live as long as the page.
    void Listen();

    void DocumentHidden(bool hidden);
    // persisted: the browser keeps the page to show it again (its back-forward cache).
    void PageHidden(bool persisted);
    void PageShown();

private:
    void Tell();

    AppLifecycle& lifecycle_;
    bool documentHidden_ = false;
    bool pageHidden_ = false;
};
