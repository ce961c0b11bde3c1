#pragma once
// KeyValueStorage: the page's localStorage as the game's stores use it: whole texts under
// keys. A set replaces the whole value at once (localStorage's setItem is atomic), so a
// reader finds the old text or the new one, never a mix. Storage the browser refuses
// (private browsing, a sandboxed frame, a full quota) reads as empty and refuses sets;
// the stores then go on in memory. The browser's is BrowserLocalStorage; the native tests
// have one of their own that plays several tabs and a quota.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct StoredValue {
    enum class Status { Missing, Read, TooLarge };
    Status status = Status::Missing;
    std::string text;  // when Read
};

class KeyValueStorage {
public:
    using Listener = std::function<void()>;

    virtual ~KeyValueStorage() = default;
    // A value longer than maxBytes is not copied out: TooLarge.
    virtual StoredValue Get(const std::string& key, size_t maxBytes) = 0;
    // False, with nothing changed, when the storage refuses the value.
    virtual bool Set(const std::string& key, std::string_view text) = 0;
    virtual void Remove(const std::string& key) = 0;
    // Keeps the value of `from` under `to` (however long it is) and removes `from`. False
    // when it could not be kept; `from` is removed all the same.
    virtual bool Move(const std::string& from, const std::string& to) = 0;
    // Calls listener whenever another tab of the game changes or clears the key; returns
    // an id for StopWatching. This tab's own sets are not reported.
    virtual int Watch(const std::string& key, Listener listener) = 0;
    virtual void StopWatching(int id) = 0;
};
