#pragma once
// DocumentStore: whole texts kept between runs under a name, beside the settings (the
// saved game). A write replaces the whole text at once, so a reader finds the old text or
// the new one, never a mix; a text that cannot be used is set aside rather than lost.
// The desktop keeps files (FileDocumentStore), the browser values of its local storage,
// tests a map in memory.

#include <map>
#include <string>
#include <string_view>

struct DocumentRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;     // when Read
    std::string problem;  // when Unreadable: why
};

class DocumentStore {
public:
    // What a stored document may hold at most; a larger one reads as Unreadable.
    static constexpr size_t kMaxBytes = 4 << 20;

    virtual ~DocumentStore() = default;
    virtual DocumentRead Read(const std::string& name) = 0;
    // False, with nothing changed, when the text cannot be kept.
    virtual bool Write(const std::string& name, std::string_view text) = 0;
    virtual void Remove(const std::string& name) = 0;
    // Keeps a damaged document under another name and removes it; returns that name.
    virtual std::string SetAside(const std::string& name) = 0;
};

class MemoryDocumentStore : public DocumentStore {
public:
    DocumentRead Read(const std::string& name) override;
    bool Write(const std::string& name, std::string_view text) override;
    void Remove(const std::string& name) override { texts_.erase(name); }
    std::string SetAside(const std::string& name) override;

    std::map<std::string, std::string> texts_;  // open to tests
};
