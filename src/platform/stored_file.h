#pragma once
// Files of stored data (the settings, and whatever else the game keeps beside them): a
// read with a size cap, an atomic write that follows symbolic links, a lock that lets the
// running copies of the game take turns, and damaged files kept aside.
//
// A file that is changed as read, merge, write holds a StoredFileLock for the whole of it,
// so two running games never interleave their writes nor lose each other's changes.

#include <cstddef>
#include <string>
#include <string_view>

namespace stored_file {

// The file a path names once symbolic links are followed, so a write replaces the file a
// link points to and leaves the link alone. A dangling link gives the path it points to
// (a write creates the file there); a path that is no link is returned as it is.
std::string ResolveLinks(const std::string& path);

enum class ReadStatus {
    Read,      // text holds the whole file
    Missing,   // no file there
    TooLarge,  // larger than the cap: not read at all
    NotAFile,  // a folder, a device, a pipe...
    Failed,    // could not be opened or read; problem says why
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string problem;
};

// Reads the file, through links, when it holds at most maxBytes; the size is checked
// before anything is read.
ReadResult ReadCapped(const std::string& path, size_t maxBytes);

// Writes text to a temporary file of its own beside the file (through links), makes it
// durable, then renames it over the file, so the old file stays whole until the new one
// is complete and two writers never share a temporary file. An existing file keeps its
// permissions. Creates missing folders. Returns why it failed, or an empty string.
std::string WriteAtomically(const std::string& path, std::string_view text);

// Temporary files of path's atomic writes that a crash left behind. Call it only while
// holding the file's lock: then no other copy of the game is writing one.
void RemoveLeftoverTemporaries(const std::string& path);

// How many damaged copies of one file are kept: path.damaged (the newest), then
// path.damaged.1 and path.damaged.2; an older one is deleted.
inline constexpr int kKeptDamagedCopies = 3;

// Moves the damaged file (through links) to path.damaged, shifting the older copies one
// number up. Sets `aside` to the new name. Returns why it failed, or an empty string.
std::string SetAside(const std::string& path, std::string& aside);

// An exclusive lock of a stored file among processes: flock on path.lock beside the
// file (through links). Waits a bounded time for a copy of the game that holds it; when
// the lock cannot be had the caller goes on without it (Held() is false, Problem() says
// why) rather than stop the game.
class StoredFileLock {
public:
    explicit StoredFileLock(const std::string& path);
    ~StoredFileLock();
    StoredFileLock(const StoredFileLock&) = delete;
    StoredFileLock& operator=(const StoredFileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace stored_file
