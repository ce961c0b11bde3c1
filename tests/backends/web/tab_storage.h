#pragma once
// One origin's localStorage shared by the tabs of a test: each Tab is a KeyValueStorage as
// one page sees it. A tab's set is reported to the other tabs' watchers (the browser's
// "storage" event), never to its own. The quota refuses a set that would take the values
// past it, as a full storage does; refused makes every call fail as a disabled one does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/web/key_value_storage.h"

class TabStorage {
public:
    class Tab;

    // A new tab of the origin; it lives as long as the TabStorage.
    Tab& Open();

    std::map<std::string, std::string> values;
    size_t quotaBytes = static_cast<size_t>(-1);
    bool refused = false;

private:
    friend class Tab;
    size_t BytesWith(const std::string& key, size_t size) const;
    void Changed(const Tab& by, const std::string& key);
    std::vector<std::unique_ptr<Tab>> tabs_;
};

class TabStorage::Tab final : public KeyValueStorage {
public:
    explicit Tab(TabStorage& origin) : origin_(origin) {}

    StoredValue Get(const std::string& key, size_t maxBytes) override;
    bool Set(const std::string& key, std::string_view text) override;
    void Remove(const std::string& key) override;
    bool Move(const std::string& from, const std::string& to) override;
    int Watch(const std::string& key, Listener listener) override;
    void StopWatching(int id) override { watchers_.erase(id); }

    void Tell(const std::string& key);
    size_t Watching() const { return watchers_.size(); }

private:
    TabStorage& origin_;
    struct Watcher {
        std::string key;
        Listener listener;
    };
    std::map<int, Watcher> watchers_;
    int nextId_ = 1;
};

// A tab as a shared_ptr that does not own it, as the stores take their storage.
inline std::shared_ptr<KeyValueStorage> Share(TabStorage::Tab& tab) {
    return std::shared_ptr<KeyValueStorage>(&tab, [](KeyValueStorage*) {});
}
