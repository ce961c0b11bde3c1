/*
 * Plays the browser's storage for several pages at once, in memory. The tabs work on the origin's
 * one map, so a value set in one is at once visible to the rest. A call first checks refusal and,
 * for a set, the quota; then it changes the map and runs the other tabs' listeners before it
 * returns.
 */
#include "tab_storage.h"

TabStorage::Tab& TabStorage::Open() {
    // Tabs are held by pointer so that references already handed out stay valid when the vector
    // grows.
    tabs_.push_back(std::make_unique<Tab>(*this));
    return *tabs_.back();
}

// The key's present entry is left out because a set replaces it: with "k" holding "old", setting
// "newer" counts 6 bytes, not 10.
size_t TabStorage::BytesWith(const std::string& key, size_t size) const {
    size_t total = key.size() + size;
    for (const auto& [k, v] : values)
        if (k != key) total += k.size() + v.size();
    return total;
}

void TabStorage::Changed(const Tab& by, const std::string& key) {
    for (const auto& tab : tabs_)
        if (tab.get() != &by) tab->Tell(key);
}

StoredValue TabStorage::Tab::Get(const std::string& key, size_t maxBytes) {
    StoredValue out;
    const auto it = origin_.values.find(key);
    // A refused storage and an absent key look alike to the caller: both return the untouched
    // default.
    if (origin_.refused || it == origin_.values.end()) return out;
    if (it->second.size() > maxBytes) {
        out.status = StoredValue::Status::TooLarge;
        return out;
    }
    out.status = StoredValue::Status::Read;
    out.text = it->second;
    return out;
}

bool TabStorage::Tab::Set(const std::string& key, std::string_view text) {
    if (origin_.refused || origin_.BytesWith(key, text.size()) > origin_.quotaBytes) return false;
    origin_.values[key] = std::string(text);
    origin_.Changed(*this, key);
    return true;
}

void TabStorage::Tab::Remove(const std::string& key) {
    // Removing a key that is not there changes nothing, so the other tabs are not told.
    if (origin_.refused || origin_.values.erase(key) == 0) return;
    origin_.Changed(*this, key);
}

bool TabStorage::Tab::Move(const std::string& from, const std::string& to) {
    const auto it = origin_.values.find(from);
    if (origin_.refused || it == origin_.values.end()) return false;
    // The text is taken out and its entry erased before Set runs, so the quota counts one copy and
    // not two. Other tabs hear of from first, then of to.
    const std::string text = std::move(it->second);
    origin_.values.erase(it);
    origin_.Changed(*this, from);
    return Set(to, text);
}

int TabStorage::Tab::Watch(const std::string& key, Listener listener) {
    const int id = nextId_++;
    watchers_[id] = {key, std::move(listener)};
    return id;
}

void TabStorage::Tab::Tell(const std::string& key) {
    const std::map<int, Watcher> watchers = watchers_;  // a listener may stop watching
    // The loop runs over the copy, and the count check skips a watcher that an earlier listener
    // removed in this round.
    for (const auto& [id, watcher] : watchers)
        if (watcher.key == key && watchers_.count(id)) watcher.listener();
}
