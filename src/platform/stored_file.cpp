#include "platform/stored_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace stored_file {
namespace {

// Links deeper than this are a loop; the path is then used as it is.
constexpr int kMaxLinkDepth = 40;
// A copy of the game holds the lock for one write, milliseconds: a longer wait means it
// hangs, and this game goes on without the lock rather than hang too.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(2);
constexpr const char* kTemporaryInfix = ".tmp-";

std::string ErrnoMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A name no other writer uses: this process's id and a count of its own writes.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> count{0};
    return target + kTemporaryInfix + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

// The folder is told about the rename too, so the new name survives a power cut.
void SyncFolder(const fs::path& folder) {
    const Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace

std::string ResolveLinks(const std::string& path) {
    fs::path current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) return current.string();
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) return current.string();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path;
}

ReadResult ReadCapped(const std::string& path, size_t maxBytes) {
    ReadResult result;
    // Not blocking: a pipe put where the file belongs must not stop the game.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        const int error = errno;
        result.status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.problem = ErrnoMessage(error);
        return result;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result.status = ReadStatus::Failed;
        result.problem = ErrnoMessage(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        result.problem = "not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.problem = std::to_string(info.st_size) + " bytes, more than " + std::to_string(maxBytes);
        return result;
    }
    // One byte more than the cap tells a file that grew since fstat.
    result.text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    while (got < result.text.size()) {
        const ssize_t n = ::read(file.Get(), result.text.data() + got, result.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadStatus::Failed;
            result.problem = ErrnoMessage(errno);
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.problem = "it grew past " + std::to_string(maxBytes) + " bytes while read";
            result.text.clear();
            return result;
        }
        if (got == result.text.size()) result.text.resize(std::min(result.text.size() * 2, maxBytes + 1));
    }
    result.text.resize(got);
    result.status = ReadStatus::Read;
    return result;
}

std::string WriteAtomically(const std::string& path, std::string_view text) {
    const std::string target = ResolveLinks(path);
    const fs::path folder = fs::path(target).parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the folder " + folder.string() + " (" + ec.message() + ")";
    }
    // The umask applies to a new file; an existing one keeps the permissions it has.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    const std::string temp = TemporaryName(target);
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.Get() < 0) return "cannot create " + temp + " (" + ErrnoMessage(errno) + ")";
    bool written = WriteAll(file.Get(), text) && (!replacing || ::fchmod(file.Get(), old.st_mode & 07777) == 0) &&
                   ::fsync(file.Get()) == 0;
    int error = written ? 0 : errno;
    if (!file.Close() && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        const std::string why = ErrnoMessage(error);
        fs::remove(temp, ec);
        return "cannot write " + temp + " (" + why + ")";
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string why = ErrnoMessage(errno);
        fs::remove(temp, ec);
        return "cannot replace " + target + " (" + why + ")";
    }
    SyncFolder(folder);
    return {};
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const fs::path target = ResolveLinks(path);
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    std::error_code ec;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

std::string SetAside(const std::string& path, std::string& aside) {
    const std::string target = ResolveLinks(path);
    const std::string base = target + ".damaged";
    auto copy = [&base](int n) { return n == 0 ? base : base + "." + std::to_string(n); };
    std::error_code ec;
    fs::remove(copy(kKeptDamagedCopies - 1), ec);
    for (int n = kKeptDamagedCopies - 2; n >= 0; --n) {
        if (fs::exists(fs::symlink_status(copy(n), ec))) fs::rename(copy(n), copy(n + 1), ec);
    }
    aside = base;
    fs::rename(target, base, ec);
    return ec ? ec.message() : std::string();
}

StoredFileLock::StoredFileLock(const std::string& path) {
    const std::string name = ResolveLinks(path) + ".lock";
    fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        problem_ = "cannot open " + name + " (" + ErrnoMessage(errno) + ")";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            problem_ = error == EWOULDBLOCK ? "another copy of the game kept " + name + " locked"
                                            : "cannot lock " + name + " (" + ErrnoMessage(error) + ")";
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

StoredFileLock::~StoredFileLock() {
    // Closing the descriptor releases the lock. The lock file stays: removing it would
    // let a copy of the game waiting on the old file and one opening a new file both hold a lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace stored_file
