/*
 * Combines two independent hidden flags into one visibility, so clearing one does not show the
 * game while the other is set.
 */
#include "backends/web/page_lifecycle.h"

#include "platform/app_lifecycle.h"

void PageLifecycle::DocumentHidden(bool hidden) {
    documentHidden_ = hidden;
    Tell();
}

void PageLifecycle::PageHidden(bool persisted) {
    pageHidden_ = true;
    Tell();
    // Comes after Tell, so the lifecycle is told the game is hidden before it is told to quit.
    if (!persisted) lifecycle_.Quit();
}

void PageLifecycle::PageShown() {
    pageHidden_ = false;
    Tell();
}

void PageLifecycle::Tell() { lifecycle_.SetVisible(!documentHidden_ && !pageHidden_); }
