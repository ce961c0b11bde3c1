/*
 * Turns document names into storage keys and the storage's answers into the document store's
 * results. Every operation reaches its value through KeyOf, so they agree on its place, and one
 * limit, kMaxBytes, bounds both what is written and what is read back. Refused names are
 * remembered until a write of theirs succeeds.
 */
#include "backends/web/local_storage_documents.h"

#include "platform/log.h"

LocalStorageDocumentStore::LocalStorageDocumentStore(std::shared_ptr<KeyValueStorage> storage, std::string prefix)
    : storage_(std::move(storage)), prefix_(std::move(prefix)) {}

std::string LocalStorageDocumentStore::KeyOf(const std::string& name) const {
    constexpr std::string_view kExtension = ".json";
    std::string_view stem = name;
    // The strict comparison keeps a name that is only ".json" whole, so it does not shrink to the
    // bare prefix.
    if (stem.size() > kExtension.size() && stem.substr(stem.size() - kExtension.size()) == kExtension)
        stem.remove_suffix(kExtension.size());
    return prefix_ + std::string(stem);
}

DocumentRead LocalStorageDocumentStore::Read(const std::string& name) {
    DocumentRead read;
    const StoredValue stored = storage_->Get(KeyOf(name), kMaxBytes);
    switch (stored.status) {
        case StoredValue::Status::Missing: break;
        case StoredValue::Status::Read:
            read.status = DocumentRead::Status::Read;
            read.text = stored.text;
            break;
        case StoredValue::Status::TooLarge:
            read.status = DocumentRead::Status::Unreadable;
            read.problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
            break;
    }
    return read;
}

bool LocalStorageDocumentStore::Write(const std::string& name, std::string_view text) {
    // Refused before the storage is asked, so the old value stays and no warning is logged; a
    // larger text could not be read back.
    if (text.size() > kMaxBytes) return false;
    if (storage_->Set(KeyOf(name), text)) {
        refused_.erase(name);
        return true;
    }
    // insert reports true only for a name not yet in the set: a run of refusals logs once, and a
    // success in between arms the warning again.
    if (refused_.insert(name).second)
        Log::Warning("The browser refused to store " + KeyOf(name) + ": what it held before stays");
    return false;
}

void LocalStorageDocumentStore::Remove(const std::string& name) { storage_->Remove(KeyOf(name)); }

std::string LocalStorageDocumentStore::SetAside(const std::string& name) {
    const std::string key = KeyOf(name), aside = key + ".damaged";
    if (storage_->Move(key, aside)) return aside;
    // The empty result tells the caller that no copy was kept.
    Log::Warning("The browser could not keep " + key + " aside; it is removed");
    storage_->Remove(key);
    return {};
}
