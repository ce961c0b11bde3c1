#include "backends/web/browser_local_storage.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/engine.h"

namespace {

// -1: nothing stored (or the storage refused); -2: longer than maxBytes; else a copy of
// the text (malloc'd, to be freed) at *out.
EM_JS(int, quorvane_local_get, (const char* key, double maxBytes, char** out), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return -1;
        var size = lengthBytesUTF8(text);
        if (size > maxBytes) return -2;
        var copy = _malloc(size + 1);
        stringToUTF8(text, copy, size + 1);
        HEAPU32[out >> 2] = copy;
        return size;
    } catch (e) {
        return -1;
    }
});

EM_JS(int, quorvane_local_set, (const char* key, const char* text, int size), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, size));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, quorvane_local_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// Removing the old value first frees its room, so a full storage can still keep it aside.
EM_JS(int, quorvane_local_move, (const char* from, const char* to), {
    try {
        var storage = window.localStorage;
        var text = storage.getItem(UTF8ToString(from));
        if (text === null) return 0;
        storage.removeItem(UTF8ToString(from));
        storage.setItem(UTF8ToString(to), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

// One listener per watch, kept under its storage's address and id so that it can be
// taken off again. The callback is an entry of the wasm function table.
EM_JS(void, quorvane_local_watch, (const char* key, int callback, void* data, int id), {
    var watched = UTF8ToString(key);
    var listener = function(e) {
        if (e.storageArea === window.localStorage && (e.key === watched || e.key === null))
            wasmTable.get(callback)(data, id);
    };
    window.quorvaneStorageWatches = window.quorvaneStorageWatches || {};
    window.quorvaneStorageWatches[data + ":" + id] = listener;
    window.addEventListener("storage", listener);
});

EM_JS(void, quorvane_local_unwatch, (void* data, int id), {
    var watches = window.quorvaneStorageWatches || {};
    var name = data + ":" + id;
    if (watches[name]) window.removeEventListener("storage", watches[name]);
    delete watches[name];
});

void OnStorageEvent(void* data, int id) { static_cast<BrowserLocalStorage*>(data)->Changed(id); }

}  // namespace

BrowserLocalStorage::~BrowserLocalStorage() {
    for (const auto& [id, listener] : listeners_) quorvane_local_unwatch(this, id);
}

StoredValue BrowserLocalStorage::Get(const std::string& key, size_t maxBytes) {
    StoredValue out;
    char* text = nullptr;
    const int size = quorvane_local_get(key.c_str(), static_cast<double>(maxBytes), &text);
    if (size == -2) out.status = StoredValue::Status::TooLarge;
    if (size < 0) return out;
    out.status = StoredValue::Status::Read;
    out.text.assign(text, static_cast<size_t>(size));
    std::free(text);
    return out;
}

bool BrowserLocalStorage::Set(const std::string& key, std::string_view text) {
    const std::string copy(text);  // the text's end is marked for the page's reader
    return quorvane_local_set(key.c_str(), copy.c_str(), static_cast<int>(copy.size())) != 0;
}

void BrowserLocalStorage::Remove(const std::string& key) { quorvane_local_remove(key.c_str()); }

bool BrowserLocalStorage::Move(const std::string& from, const std::string& to) {
    return quorvane_local_move(from.c_str(), to.c_str()) != 0;
}

int BrowserLocalStorage::Watch(const std::string& key, Listener listener) {
    const int id = nextWatchId_++;
    listeners_[id] = std::move(listener);
    quorvane_local_watch(key.c_str(), static_cast<int>(reinterpret_cast<uintptr_t>(&OnStorageEvent)), this, id);
    return id;
}

void BrowserLocalStorage::StopWatching(int id) {
    if (listeners_.erase(id)) quorvane_local_unwatch(this, id);
}

void BrowserLocalStorage::Changed(int id) {
    const auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    const Listener listener = it->second;  // it may stop watching
    Engine::Guard("stored value changed by another tab", listener);
}
