#pragma once
// BrowserLocalStorage: KeyValueStorage over the page's window.localStorage. Every call
// catches what the browser throws (storage disabled, a sandboxed frame, a full quota), so
// a refused storage reads as empty and refuses sets instead of stopping the game. Other
// tabs' changes arrive as the window's "storage" events.

#include <map>

#include "backends/web/key_value_storage.h"

class BrowserLocalStorage final : public KeyValueStorage {
public:
    ~BrowserLocalStorage() override;

    StoredValue Get(const std::string& key, size_t maxBytes) override;
    bool Set(const std::string& key, std::string_view text) override;
    void Remove(const std::string& key) override;
    bool Move(const std::string& from, const std::string& to) override;
    int Watch(const std::string& key, Listener listener) override;
    void StopWatching(int id) override;

    // The page's "storage" event for a watched key (public for the C callback).
    void Changed(int id);

private:
    std::map<int, Listener> listeners_;
    int nextWatchId_ = 1;
};
