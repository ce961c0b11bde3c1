/*
 * Keeps each document as a file in one folder. Every operation on a document first checks that its
 * name is plain; the ones that change files then take the lock for that path, while Read takes
 * none. The file work itself is left to stored_file, whose results are turned into a status, a
 * return value or a logged warning.
 */
#include "platform/file_document_store.h"

#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/stored_file.h"

namespace fs = std::filesystem;

namespace {

// Names are the game's own ("saved-game.json"); anything that could leave the folder is
// refused rather than followed.
bool IsPlainName(const std::string& name) {
    // An empty name, "." and ".." would point at a folder instead of a file in it. "../x" fails on
    // its slash, while ".hidden" passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

FileDocumentStore::FileDocumentStore(std::string folder) : folder_(std::move(folder)) {}

std::string FileDocumentStore::DefaultFolder() {
    const fs::path folder = fs::path(FilePreferenceStore::DefaultPath()).parent_path();
    // A path that is only a file name has no parent, which means the current folder.
    return folder.empty() ? std::string(".") : folder.string();
}

std::string FileDocumentStore::PathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }

DocumentRead FileDocumentStore::Read(const std::string& name) {
    DocumentRead read;
    // A refused name reads as Missing, the status a new DocumentRead starts with.
    if (!IsPlainName(name)) return read;
    stored_file::ReadResult file = stored_file::ReadCapped(PathOf(name), kMaxBytes);
    switch (file.status) {
        case stored_file::ReadStatus::Missing: return read;
        case stored_file::ReadStatus::Read:
            read.status = DocumentRead::Status::Read;
            read.text = std::move(file.text);
            return read;
        case stored_file::ReadStatus::TooLarge:
        case stored_file::ReadStatus::NotAFile:
        case stored_file::ReadStatus::Failed:
            read.status = DocumentRead::Status::Unreadable;
            read.problem = file.problem;
            return read;
    }
    return read;
}

bool FileDocumentStore::Write(const std::string& name, std::string_view text) {
    // Checked before anything is touched, so a text too large to be read back never replaces a
    // good one.
    if (!IsPlainName(name) || text.size() > kMaxBytes) return false;
    const std::string path = PathOf(name);
    std::error_code ec;
    fs::create_directories(folder_, ec);  // the lock file lives there too
    const stored_file::StoredFileLock lock(path);
    // Once per name for this store, and only under the lock, as a temporary file may belong to
    // another copy in the middle of writing. Without the lock the name is not marked, so a later
    // write tries again.
    if (lock.Held() && tidied_.insert(name).second) stored_file::RemoveLeftoverTemporaries(path);
    const std::string problem = stored_file::WriteAtomically(path, text);
    if (problem.empty()) return true;
    Log::Warning("Could not keep " + name + ": " + problem);
    return false;
}

void FileDocumentStore::Remove(const std::string& name) {
    if (!IsPlainName(name)) return;
    const std::string path = PathOf(name);
    const stored_file::StoredFileLock lock(path);
    std::error_code ec;
    fs::remove(stored_file::ResolveLinks(path), ec);
}

std::string FileDocumentStore::SetAside(const std::string& name) {
    if (!IsPlainName(name)) return {};
    const std::string path = PathOf(name);
    const stored_file::StoredFileLock lock(path);
    std::string aside;
    const std::string problem = stored_file::SetAside(path, aside);
    if (!problem.empty()) Log::Warning("Could not set " + name + " aside: " + problem);
    return aside;
}
