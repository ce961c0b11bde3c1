/*
 * Keeps each document as a string in a map under its name. Reading copies the text out and reports
 * how that went, writing replaces the whole entry, and setting aside moves the text to a second
 * key.
 */
#include "platform/document_store.h"

DocumentRead MemoryDocumentStore::Read(const std::string& name) {
    DocumentRead read;
    auto it = texts_.find(name);
    if (it == texts_.end()) return read;
    // Only a larger text is refused: one of exactly kMaxBytes is still returned.
    if (it->second.size() > kMaxBytes) {
        read.status = DocumentRead::Status::Unreadable;
        read.problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return read;
    }
    read.status = DocumentRead::Status::Read;
    read.text = it->second;
    return read;
}

bool MemoryDocumentStore::Write(const std::string& name, std::string_view text) {
    texts_[name] = std::string(text);
    return true;
}

std::string MemoryDocumentStore::SetAside(const std::string& name) {
    const std::string aside = name + ".damaged";
    auto it = texts_.find(name);
    if (it != texts_.end()) {
        texts_[aside] = std::move(it->second);
        texts_.erase(name);
    }
    return aside;
}
