#pragma once
// LocalStorageDocumentStore: the game's documents (the saved game) as values of the page's
// localStorage, beside the settings: "saved-game.json" is kept under
// "quorvane.saved-game". Each write is one setItem, so the value is the old text or the
// new one, never half of either. A document that cannot be used is moved to the key plus
// ".damaged" (one copy: a browser's storage is small; the newest replaces the last), and a
// full or refused storage refuses the write, says so once, and the game goes on.
//
// Two tabs share the values: a document holds what the tab that wrote it last wrote.

#include <memory>
#include <set>
#include <string>

#include "backends/web/key_value_storage.h"
#include "platform/document_store.h"

class LocalStorageDocumentStore final : public DocumentStore {
public:
    static constexpr const char* kDefaultPrefix = "quorvane.";

    explicit LocalStorageDocumentStore(std::shared_ptr<KeyValueStorage> storage, std::string prefix = kDefaultPrefix);

    // The storage key of a document: the prefix and the name without its ".json".
    std::string KeyOf(const std::string& name) const;

    DocumentRead Read(const std::string& name) override;
    bool Write(const std::string& name, std::string_view text) override;
    void Remove(const std::string& name) override;
    std::string SetAside(const std::string& name) override;

private:
    std::shared_ptr<KeyValueStorage> storage_;
    std::string prefix_;
    std::set<std::string> refused_;  // documents whose last write was refused (warned once)
};
