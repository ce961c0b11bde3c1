#pragma once
// FileDocumentStore: each document is a file of its own in one folder, beside the
// settings ($XDG_CONFIG_HOME/quorvane/, else ~/.config/quorvane/). Writes are atomic and
// taken in turns with other running copies of the game (stored_file); a read stops at
// DocumentStore::kMaxBytes; a damaged document is moved to name.damaged, older damaged
// copies numbered after it.

#include <set>
#include <string>

#include "platform/document_store.h"

class FileDocumentStore final : public DocumentStore {
public:
    explicit FileDocumentStore(std::string folder);

    // The settings' folder: where FilePreferenceStore keeps its file.
    static std::string DefaultFolder();
    const std::string& Folder() const { return folder_; }
    std::string PathOf(const std::string& name) const;

    DocumentRead Read(const std::string& name) override;
    bool Write(const std::string& name, std::string_view text) override;
    void Remove(const std::string& name) override;
    std::string SetAside(const std::string& name) override;

private:
    std::string folder_;
    std::set<std::string> tidied_;  // documents whose leftover temporaries were removed
};
