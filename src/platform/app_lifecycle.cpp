/*
 * Turns the backend's reports into events for the registered listeners. Visibility and quitting
 * are each compared with the stored state first, so a repeated report tells nobody. Listening
 * wraps the id from Listen, so its owner need not keep it.
 */
#include "platform/app_lifecycle.h"

#include <algorithm>

#include "platform/engine.h"

int AppLifecycle::Listen(Listener listener) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::StopListening(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void AppLifecycle::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Stored before telling, so a listener that asks Visible() gets the new state.
    visible_ = visible;
    Tell(visible ? AppEvent::Shown : AppEvent::Hidden);
}

void AppLifecycle::Quit() {
    if (quitting_) return;
    quitting_ = true;
    Tell(AppEvent::Quitting);
}

void AppLifecycle::Tell(AppEvent event) {
    // A listener may stop listening (or add another) while it is told.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& entry : listeners) {
        // If the first of two listeners removes the second, the copy still holds the second, but
        // this check skips it. One added during the event first hears the next.
        const bool live = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Entry& e) { return e.id == entry.id; });
        if (live) Engine::Guard("app lifecycle", [&] { entry.listener(event); });
    }
}

void AppLifecycle::Listening::Start(AppLifecycle& lifecycle, Listener listener) {
    // Ends the earlier registration, whose id would otherwise be overwritten and lost.
    Stop();
    lifecycle_ = &lifecycle;
    id_ = lifecycle.Listen(std::move(listener));
}

void AppLifecycle::Listening::Stop() {
    if (lifecycle_) lifecycle_->StopListening(id_);
    // Clearing the pointer makes a second Stop, such as the destructor's, do nothing.
    lifecycle_ = nullptr;
    id_ = 0;
}
