/*
 * Holds the preferences in values_ and mirrors them as one serialized entry. The constructor loads
 * that entry or moves an unusable one aside. After that, a local change goes through KeyChanged,
 * which merges it into the entry as just read, while another tab's change replaces values_ through
 * OtherTabChanged, unless this tab's last write was refused.
 */
#include "backends/web/local_storage_store.h"

#include "platform/log.h"

LocalStorageStore::LocalStorageStore(std::shared_ptr<KeyValueStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {
    watch_ = storage_->Watch(key_, [this] { OtherTabChanged(); });
    const StoredValue stored = storage_->Get(key_, FilePreferenceStore::kMaxFileBytes);
    // A missing or empty entry is a normal first run, not damage. Text that does not parse and an
    // entry over the size limit both fall through to the recovery below, with values_ left empty.
    if (stored.status == StoredValue::Status::Missing || (stored.status == StoredValue::Status::Read && stored.text.empty()))
        return;
    if (stored.status == StoredValue::Status::Read) {
        if (auto values = FilePreferenceStore::Parse(stored.text)) {
            values_ = std::move(*values);
            return;
        }
    }
    Log::Warning("The stored settings could not be read; they are kept aside as " + DamagedKey() +
                 " and the defaults are used");
    storage_->Move(key_, DamagedKey());
    recovered_ = true;
}

// The listener captures this, so it has to be taken off before the store is gone.
LocalStorageStore::~LocalStorageStore() { storage_->StopWatching(watch_); }

std::optional<std::map<std::string, PreferenceStore::Value>> LocalStorageStore::ReadStored() {
    const StoredValue stored = storage_->Get(key_, FilePreferenceStore::kMaxFileBytes);
    // Missing, too large and unparsable all become nullopt, on which both callers fall back to
    // values_.
    if (stored.status != StoredValue::Status::Read) return std::nullopt;
    return FilePreferenceStore::Parse(stored.text);
}

void LocalStorageStore::OtherTabChanged() {
    // What this tab set is in the entry already, unless the storage refused it: then this
    // tab's values are the only copy and stay.
    if (!lastWriteOk_) return;
    if (auto stored = ReadStored()) values_ = std::move(*stored);
}

void LocalStorageStore::KeyChanged(const std::string& key) {
    // What another tab stored, else (nothing stored, storage refused) what this one holds.
    std::map<std::string, Value> merged = values_;
    if (auto stored = ReadStored()) merged = std::move(*stored);
    // Only the changed key is taken from this tab; its absence from values_ means it was deleted
    // here. With {a:1, b:2} stored and a set to 3 here, {a:3, b:2} is written, even if this tab
    // held an older b.
    const auto mine = values_.find(key);
    if (mine != values_.end())
        merged[key] = mine->second;
    else
        merged.erase(key);
    values_ = merged;
    Write(merged);
}

// No merge here, unlike KeyChanged: keys stored by other tabs are cleared as well.
void LocalStorageStore::AllDeleted() { Write({}); }

void LocalStorageStore::Write(const std::map<std::string, Value>& values) {
    const std::string text = FilePreferenceStore::Serialize(values);
    lastWriteOk_ = storage_->Set(key_, text);
    if (!lastWriteOk_ && !warned_) {
        Log::Warning("The browser refused to store the settings: they last until the page closes");
        warned_ = true;
    }
    // A success arms the warning again, so each new run of refusals is logged once.
    if (lastWriteOk_) warned_ = false;
}
