// Documents kept as files beside the settings: whole texts in, whole texts out, through
// links, capped in size, damaged ones set aside, and two running copies of the game never
// leave a mixed or half-written file.

#include "platform/file_document_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "support/platform/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "saved-game.json";

// Directory iteration has no fixed order, so the names are sorted to be comparable with a
// written-out list.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a store on a folder inside its own temporary directory. The members depend on
// each other in declaration order: the folder path comes from dir, and the store is built from
// that path.
class FileDocumentStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetPrintLevel(LogLevel::Error); }
    TempDir dir;
    std::string folder = dir.File("config/quorvane");  // not there yet
    FileDocumentStore store{folder};
};

TEST_F(FileDocumentStoreTest, ATextWrittenIsReadBackWholeAndRemovedOnRequest) {
    EXPECT_EQ(store.Read(kName).status, DocumentRead::Status::Missing);
    ASSERT_TRUE(store.Write(kName, "{\"version\": 1}"));  // creates the folders
    // Read past the store, straight from the disk, to show that the file holds the text and
    // nothing else.
    EXPECT_EQ(TempDir::ReadFile(store.PathOf(kName)), "{\"version\": 1}");
    ASSERT_TRUE(store.Write(kName, "second"));
    const DocumentRead read = store.Read(kName);
    EXPECT_EQ(read.status, DocumentRead::Status::Read);
    EXPECT_EQ(read.text, "second");
    EXPECT_EQ(FileDocumentStore(folder).Read(kName).text, "second") << "another run reads the same file";

    store.Remove(kName);
    EXPECT_EQ(store.Read(kName).status, DocumentRead::Status::Missing);
    // The lock file outlives the document: Remove takes away the text but leaves the lock in
    // place.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"saved-game.json.lock"}) << "no temporary file is left";
}

TEST_F(FileDocumentStoreTest, WhatCannotBeReadIsUnreadableAndSetAsideKeepsNumberedCopies) {
    ASSERT_TRUE(store.Write(kName, "x"));
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::string path = store.PathOf(kName);
    // Each make needs the path free or replaceable. The first overwrites the "x" written above;
    // the later ones rely on the remove at the end of the loop, since neither a folder nor a pipe
    // can be created where a file already stands. The pipe has no writer, so a plain blocking open
    // for reading would hang there instead of reporting a problem.
    const Case cases[] = {
        {"larger than the cap", [&] { TempDir::WriteFile(path, std::string(DocumentStore::kMaxBytes + 1, '{')); }},
        {"a folder where the file belongs", [&] { fs::create_directory(path); }},
        {"a pipe where the file belongs", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"no right to read it", [&] {
             TempDir::WriteFile(path, "{}");
             fs::permissions(path, fs::perms::none);
         }},
    };
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        if (geteuid() == 0 && std::string(c.what) == "no right to read it") {
            fs::remove(path);  // root reads everything: nothing to show here
            continue;
        }
        const DocumentRead read = store.Read(kName);
        EXPECT_EQ(read.status, DocumentRead::Status::Unreadable);
        EXPECT_FALSE(read.problem.empty());
        // The new name is returned, and the original path becomes free: the next Read says Missing
        // and the next Write succeeds.
        EXPECT_EQ(store.SetAside(kName), path + ".damaged");
        ++setAside;
        EXPECT_EQ(store.Read(kName).status, DocumentRead::Status::Missing);
        EXPECT_TRUE(store.Write(kName, "fresh")) << "a new game can be kept after it";
        EXPECT_EQ(store.Read(kName).text, "fresh");
        fs::remove(path);
    }
    // The newest three damaged copies are kept, the newest under .damaged.
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged")));
    // Four copies are set aside, or three when root skips the last case, so .1 and .2 exist either
    // way and .3 must not. symlink_status looks at the entry itself without following a link.
    EXPECT_EQ(fs::exists(fs::symlink_status(path + ".damaged.1")), setAside >= 2);
    EXPECT_EQ(fs::exists(fs::symlink_status(path + ".damaged.2")), setAside >= 3);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".damaged.3")));
}

// The cap is inclusive and the same both ways: kMaxBytes is written and read, one byte more is
// refused by Write while the earlier file stays in place.
TEST_F(FileDocumentStoreTest, AFileOfExactlyTheCapIsRead) {
    ASSERT_TRUE(store.Write(kName, std::string(DocumentStore::kMaxBytes, 'a')));
    EXPECT_EQ(store.Read(kName).text.size(), DocumentStore::kMaxBytes);
    EXPECT_FALSE(store.Write(kName, std::string(DocumentStore::kMaxBytes + 1, 'a'))) << "nothing it could not read";
    EXPECT_EQ(store.Read(kName).text.size(), DocumentStore::kMaxBytes) << "a refused write changes nothing";
}

TEST_F(FileDocumentStoreTest, AWriteThroughALinkReplacesTheFileItPointsToAndKeepsTheLink) {
    fs::create_directories(folder);
    const std::string elsewhere = dir.File("synced/saved-game.json");
    fs::create_directories(dir.File("synced"));
    TempDir::WriteFile(elsewhere, "old");
    fs::create_symlink(elsewhere, store.PathOf(kName));
    // Renaming a finished file over the link's own path would replace the link and leave the
    // target at "old", so the write has to land at the place the link points to.
    ASSERT_TRUE(store.Write(kName, "new"));
    EXPECT_TRUE(fs::is_symlink(store.PathOf(kName)));
    EXPECT_EQ(TempDir::ReadFile(elsewhere), "new");
    EXPECT_EQ(store.Read(kName).text, "new");
}

TEST_F(FileDocumentStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // The explicit length of 3 keeps the zero byte in the last name; built from the bare literal,
    // the string would end there and be the acceptable name "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../escape.json", "a/b.json", std::string("a\0b", 3)}) {
        EXPECT_FALSE(store.Write(name, "x")) << name;
        EXPECT_EQ(store.Read(name).status, DocumentRead::Status::Missing) << name;
    }
    // From config/quorvane, "../escape.json" would have landed here.
    EXPECT_FALSE(fs::exists(dir.File("config/escape.json")));
}

// Two copies of the game keep their games at once while a third reads: every read finds
// one whole text that some copy wrote, never a mix nor a half.
TEST_F(FileDocumentStoreTest, CopiesOfTheGameWritingAtOnceLeaveOnlyWholeTexts) {
    constexpr int kWriters = 2;
    constexpr int kWritesEach = 150;
    // The length runs from 20000 to 38000 letters as i % 7 goes from 0 to 6, followed by the
    // number of the write. Writer 1 with i = 8 gives 23000 times 'b' and then "8".
    auto textOf = [](int writer, int i) {
        // Large enough that a torn write would show: tens of kilobytes, one letter per writer.
        return std::string(20000 + (i % 7) * 3000, static_cast<char>('a' + writer)) + std::to_string(i);
    };
    std::vector<pid_t> children;
    // The bound is inclusive on purpose: processes 0 and 1 write, and process 2, the last, only
    // reads.
    for (int w = 0; w <= kWriters; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child can't report through gtest to the parent, so it returns its finding as an
            // exit code: 3 for a failed write, 4 for an unreadable file, 5 for a damaged text.
            int status = 0;
            {
                FileDocumentStore mine(folder);
                for (int i = 0; i < kWritesEach; ++i) {
                    if (w < kWriters) {
                        if (!mine.Write(kName, textOf(w, i))) status = 3;
                        continue;
                    }
                    const DocumentRead read = mine.Read(kName);  // the reader
                    if (read.status == DocumentRead::Status::Unreadable) status = 4;
                    // Missing is no error, as the reader may come before the first write.
                    if (read.status != DocumentRead::Status::Read) continue;
                    const std::string& t = read.text;
                    // The first digit must end an unbroken run of at least 20000 equal letters. A
                    // text cut off early has no digit, and letters of both writers in one text
                    // make find_first_not_of stop before the digits.
                    const size_t digits = t.find_first_of("0123456789");
                    if (digits == std::string::npos || digits < 20000 ||
                        t.find_first_not_of(t[0]) != digits)
                        status = 5;
                }
            }
            // Ends the child at once, without running the fixture's destructors or the rest of the
            // test a second time.
            _exit(status);
        }
        children.push_back(pid);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (pid_t pid : children) {
        int status = 0;
        // Polling with WNOHANG instead of a blocking wait lets the deadline be checked, so a
        // deadlock between the copies fails the test rather than hanging it.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                for (pid_t p : children) kill(p, SIGKILL);
                for (pid_t p : children) waitpid(p, nullptr, 0);
                FAIL() << "the copies did not finish within 60 s";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    const std::string last = store.Read(kName).text;
    // Each writer goes through its numbers in order, so whichever wrote last overall was at its
    // final one, 149. That text has 20000 + 2 * 3000 = 26000 letters.
    EXPECT_TRUE(last == textOf(0, kWritesEach - 1) || last == textOf(1, kWritesEach - 1));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"saved-game.json", "saved-game.json.lock"}));
}

}  // namespace
