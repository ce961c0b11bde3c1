#include "backends/web/local_storage_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "platform/log.h"

namespace {
// The stored text is capped as a file is: a value this big is not ours.
constexpr int kMaxBytes = 1 << 20;

// A copy of the entry (malloc'd, to be freed), or null when there is none or it cannot be
// read; storage that throws (disabled, sandboxed frames) reads as empty.
EM_JS(char*, quorvane_storage_read, (const char* key, int maxBytes), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null || text.length > maxBytes) return 0;
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, quorvane_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

std::optional<std::string> Read(const std::string& key) {
    char* text = quorvane_storage_read(key.c_str(), kMaxBytes);
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

LocalStorageStore::LocalStorageStore(std::string key) : key_(std::move(key)) {
    const std::optional<std::string> text = Read(key_);
    if (!text || text->empty()) return;
    if (auto values = FilePreferenceStore::Parse(*text)) {
        values_ = std::move(*values);
        return;
    }
    Log::Warning("The stored settings could not be read; they are kept aside and the defaults are used");
    quorvane_storage_write((key_ + ".damaged").c_str(), text->c_str());
    recovered_ = true;
}

void LocalStorageStore::KeyChanged(const std::string& key) {
    // What another tab stored, else (nothing stored, storage refused) what this one holds.
    std::map<std::string, Value> merged = values_;
    if (const std::optional<std::string> text = Read(key_))
        if (auto stored = FilePreferenceStore::Parse(*text)) merged = std::move(*stored);
    const auto mine = values_.find(key);
    if (mine != values_.end())
        merged[key] = mine->second;
    else
        merged.erase(key);
    values_ = merged;
    Write(merged);
}

void LocalStorageStore::AllDeleted() { Write({}); }

void LocalStorageStore::Write(const std::map<std::string, Value>& values) {
    const std::string text = FilePreferenceStore::Serialize(values);
    lastWriteOk_ = quorvane_storage_write(key_.c_str(), text.c_str()) != 0;
    if (!lastWriteOk_ && !warned_) {
        Log::Warning("The browser refused to store the settings: they last until the page closes");
        warned_ = true;
    }
    if (lastWriteOk_) warned_ = false;
}
