/*
 * Checks that preferences keep their exact values and types on the way to a JSON file and back,
 * and that trouble with the file costs as little as possible. Most file tests write through one
 * FilePreferenceStore and then open another on the same path, so that the comparison sees the disk
 * and not the first store's memory. Faults are produced for real: damaged bytes, a folder in the
 * way, a limit on file size, symbolic links and forked writers. Expected maps go through
 * SameValues, Log::Capture counts the warnings, and the files lie in temporary folders. Parse and
 * Serialize are also tested directly on text.
 */
#include "platform/preference_store.h"
#include "platform/stored_file.h"

#include "platform/log.h"
#include "support/platform/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;
using Values = std::map<std::string, Value>;

// The bit pattern of a float, copied with memcpy because reading it through a cast pointer would
// break the aliasing rules. Needed since 0.0f == -0.0f is true although the two differ in the sign
// bit.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Equality that tells 0.0 from -0.0 and notices a float that moved by one bit.
::testing::AssertionResult SameValues(const Values& expected, const Values& actual) {
    // With equal sizes, finding every expected key also proves that actual holds no extra one, so
    // a single loop is enough.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "expected " << expected.size() << " values, got " << actual.size();
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        if (it == actual.end()) return ::testing::AssertionFailure() << "missing key \"" << key << "\"";
        // Must come before the std::get below, which throws if the variant holds another type.
        if (it->second.index() != value.index())
            return ::testing::AssertionFailure() << "key \"" << key << "\" changed its type";
        if (const float* f = std::get_if<float>(&value)) {
            if (Bits(*f) != Bits(std::get<float>(it->second)))
                return ::testing::AssertionFailure() << "key \"" << key << "\": float " << *f << " read back as "
                                                     << std::get<float>(it->second);
        } else if (it->second != value) {
            return ::testing::AssertionFailure() << "key \"" << key << "\" read back differently";
        }
    }
    return ::testing::AssertionSuccess();
}

// Picks the typed setter from what the variant holds. get_if gives null for the other types, so
// one call runs at most one setter.
void Set(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// The names directly inside folder, sorted because directory_iterator promises no order and the
// tests compare whole lists.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files written while it lives fail past a few bytes, as on a full disk (root included).
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the store under test. The signal is
    // ignored before the limit drops, so no write can meet the low limit while the signal would
    // still end the process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        // Starts from the old limits so that only the soft one changes. The hard limit stays up,
        // which lets the destructor raise the soft one again without privileges.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first and the signal second, the reverse of the constructor, for the
        // same reason.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    // A copy would put the old limit back a second time, possibly in the middle of another limit's
    // life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

// What a folder holds besides the lock file, which stays for the next write.
std::vector<std::string> FilesBesideTheLock(const fs::path& folder) {
    std::vector<std::string> names = FolderEntries(folder);
    // Erasing keeps the remaining names in sorted order, and does nothing if no lock file is
    // there.
    names.erase(std::remove(names.begin(), names.end(), "preferences.json.lock"), names.end());
    return names;
}

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    // Declared before path, whose initialiser uses it; members are initialised in the order of
    // declaration.
    TempDir dir;
    std::string path = dir.File("preferences.json");
};

// --- values and types ---

TEST_F(FilePreferenceStoreTest, ValuesOfEveryTypeReadBackIdenticallyFromANewStore) {
    // Chosen where a trip through text can lose something: both ends of int32, a negative zero,
    // the smallest denormal, escapes, an empty key and a zero byte inside a string. That last one
    // needs its length of 12 (6 + 1 + 5), as a plain literal would end at the zero.
    const Values values = {
        {"Zero", int32_t{0}},
        {"RightHanded", int32_t{1}},
        {"Negative", int32_t{-1}},
        {"IntMax", std::numeric_limits<int32_t>::max()},
        {"IntMin", std::numeric_limits<int32_t>::min()},
        {"Tenth", 0.1f},
        {"NegativeZero", -0.0f},
        {"Pi", 3.14159274f},
        {"JustAboveOne", std::nextafter(1.0f, 2.0f)},
        {"FloatMax", FLT_MAX},
        {"FloatMinNormal", -FLT_MIN},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"Style", std::string("Candy")},
        {"Empty", std::string()},
        {"Escapes", std::string("quote \" backslash \\ newline \n tab \t")},
        {"Unicode", std::string("Main droite \u2660\u2665 \u00e9")},
        {"Nul", std::string("before\0after", 12)},
        {"", std::string("empty key")},
        {"cl\u00e9", int32_t{7}},
    };
    {
        FilePreferenceStore store(path);
        // Each Set is a change of its own, so the file is rewritten as the map grows and the last
        // write has to carry every earlier value.
        for (const auto& [key, value] : values) Set(store, key, value);
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    // Opened after the first store is gone, so what it holds can only come from the file.
    FilePreferenceStore reloaded(path);
    EXPECT_TRUE(SameValues(values, reloaded.Values()));
    EXPECT_EQ(reloaded.GetInt("IntMin"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Bits(reloaded.GetFloat("Denormal")), Bits(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(reloaded.GetString("Nul"), std::string("before\0after", 12));
    EXPECT_FALSE(reloaded.RecoveredFromDamage());
}

// The same 1 is stored as an int, a float and a string. Any conversion between kinds would return
// 1 where the default 9, 9.5 or "none" is expected.
TEST_F(FilePreferenceStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefaultAfterAReload) {
    {
        FilePreferenceStore store(path);
        store.SetInt("AnInt", 1);
        store.SetFloat("AFloat", 1.0f);
        store.SetString("AString", "1");
    }
    FilePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("AnInt", 9), 1);
    EXPECT_EQ(store.GetFloat("AnInt", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("AnInt", "none"), "none");

    EXPECT_EQ(store.GetFloat("AFloat", 9.5f), 1.0f);
    EXPECT_EQ(store.GetInt("AFloat", 9), 9);
    EXPECT_EQ(store.GetString("AFloat", "none"), "none");

    EXPECT_EQ(store.GetString("AString", "none"), "1");
    EXPECT_EQ(store.GetInt("AString", 9), 9);
    EXPECT_EQ(store.GetFloat("AString", 9.5f), 9.5f);

    EXPECT_EQ(store.GetInt("Missing", 9), 9);
    EXPECT_EQ(store.GetFloat("Missing", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    EXPECT_FALSE(store.HasKey("Missing"));
}

TEST_F(FilePreferenceStoreTest, SettingAKeyWithAnotherTypeReplacesTheOldValue) {
    {
        FilePreferenceStore store(path);
        store.SetInt("Style", 1);
        store.SetString("Style", "Candy");
    }
    FilePreferenceStore store(path);
    EXPECT_EQ(store.GetString("Style"), "Candy");
    EXPECT_EQ(store.GetInt("Style", -5), -5);
    // A key has one value in total, not one for each kind; the int must not linger beside the
    // string.
    EXPECT_EQ(store.Values().size(), 1u);
}

TEST(MemoryPreferenceStoreTest, KeepsTypedValuesAndForgetsDeletedOnes) {
    MemoryPreferenceStore store;
    store.SetInt("RightHanded", 1);
    store.SetFloat("Volume", 0.25f);
    store.SetString("Style", "Candy");
    EXPECT_EQ(store.GetInt("RightHanded"), 1);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Style"), "Candy");
    EXPECT_EQ(store.GetInt("Style", 4), 4);

    store.DeleteKey("Volume");
    EXPECT_FALSE(store.HasKey("Volume"));
    EXPECT_TRUE(store.HasKey("Style"));
    store.DeleteAll();
    EXPECT_TRUE(store.Values().empty());
}

// --- values a file cannot hold ---

TEST_F(FilePreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueIsKept) {
    // JSON has no way to write these three, so the store has to turn them away before they reach
    // the file.
    const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    {
        FilePreferenceStore store(path);
        store.SetFloat("Volume", 0.5f);
        for (float value : refused) {
            // A new capture in each round, so the count of two covers just the two calls below:
            // one on a key that has a value and one on a key that does not exist.
            Log::Capture log;
            store.SetFloat("Volume", value);
            store.SetFloat("Fresh", value);
            EXPECT_EQ(log.Count(LogLevel::Warning), 2) << value;
            EXPECT_EQ(store.GetFloat("Volume"), 0.5f) << value;
            EXPECT_FALSE(store.HasKey("Fresh")) << value;
        }
    }
    // Shows that the refused values did not reach the file either, and that Fresh left no entry.
    FilePreferenceStore reloaded(path);
    EXPECT_TRUE(SameValues({{"Volume", 0.5f}}, reloaded.Values()));

    MemoryPreferenceStore memory;
    Log::Capture log;
    memory.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(memory.HasKey("Volume"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(FilePreferenceStoreTest, TextThatIsNotValidUtf8IsRefusedAsKeyOrString) {
    const std::string refused[] = {
        "\xff",              // never valid
        "ab\x80",            // stray continuation byte
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // UTF-16 surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xe2\x82",          // cut short
    };
    FilePreferenceStore store(path);
    for (const std::string& text : refused) {
        Log::Capture log;
        // The same bytes are tried as a value under a good key and as a key with a good value;
        // each attempt warns once.
        store.SetString("Style", text);
        store.SetInt(text, 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
        EXPECT_TRUE(store.Values().empty());
    }
    // With every change refused there was nothing to save, so no file came into being.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FilePreferenceStoreTest, TextAtTheEdgesOfUtf8IsAcceptedAndReadsBack) {
    // The nearest accepted neighbours of the sequences refused above: F4 8F BF BF is the last code
    // point, directly before F4 90 80 80, and EE 80 80 is the first one after the surrogate range
    // that starts at ED A0 80.
    const Values values = {
        {"\xf4\x8f\xbf\xbf", std::string("U+10FFFF")},
        {"a", std::string("\xef\xbf\xbf")},          // U+FFFF
        {"b", std::string("\xee\x80\x80")},          // U+E000, just past the surrogates
        {"c", std::string("\xf0\x90\x80\x80")},      // U+10000
        {"d", std::string("\x7f\xc2\x80\xdf\xbf")},  // U+007F U+0080 U+07FF
    };
    {
        FilePreferenceStore store(path);
        for (const auto& [key, value] : values) Set(store, key, value);
    }
    // The temporary store lives until the end of the full expression, so its values are still
    // there while SameValues reads them.
    EXPECT_TRUE(SameValues(values, FilePreferenceStore(path).Values()));
}

// --- missing, damaged and unreadable files ---

TEST_F(FilePreferenceStoreTest, AMissingFileGivesAnEmptyStoreWithoutWarning) {
    Log::Capture log;
    FilePreferenceStore store(path);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_FALSE(store.RecoveredFromDamage());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Opening a store only reads; the file appears with the first change.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(FilePreferenceStoreTest, TheFirstWriteCreatesMissingFolders) {
    // Neither config nor the folder below it exists yet, so more than one level has to be made.
    const std::string nested = (dir.Path() / "config" / "quorvane" / "preferences.json").string();
    {
        FilePreferenceStore store(nested);
        store.SetString("Style", "Candy");
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    EXPECT_EQ(FilePreferenceStore(nested).GetString("Style"), "Candy");
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    // Lets the test framework print the name on failure instead of raw, partly binary bytes.
    friend std::ostream& operator<<(std::ostream& out, const DamagedCase& c) { return out << c.name; }
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {
protected:
    TempDir dir;
    std::string path = dir.File("preferences.json");
};

// Follows a damaged file through its whole course: opening it, the move aside, the first new write
// and the next opening.
TEST_P(DamagedFileTest, ReadsEmptyKeepsTheBytesAsideAndTheNextWriteReloads) {
    const std::string& bytes = GetParam().bytes;
    TempDir::WriteFile(path, bytes);
    {
        Log::Capture log;
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_TRUE(store.RecoveredFromDamage());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // The file is moved rather than copied: the old path is free, and the same bytes lie under
        // the new name.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(TempDir::ReadFile(path + ".damaged"), bytes);

        store.SetString("Style", "Candy");
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    FilePreferenceStore reloaded(path);
    EXPECT_FALSE(reloaded.RecoveredFromDamage());
    EXPECT_EQ(reloaded.GetString("Style"), "Candy");
    // Neither the new write nor the second opening may touch the copy, which could be the user's
    // only way back to the old settings.
    EXPECT_EQ(TempDir::ReadFile(path + ".damaged"), bytes);
}

// Damage is wider than broken JSON: a bare 1, an array or an object without a values object parses
// well but still gives no settings. The Binary case states its length of 13 because its first byte
// is zero and the string would otherwise be empty.
const DamagedCase kDamagedFiles[] = {
    {"Garbage", "this is not a preferences file"},
    {"TruncatedJson", R"({"version":1,"values":{"Style":{"string":"Ca)"},
    {"Empty", ""},
    {"OnlyWhitespace", " \n\t "},
    {"TopLevelArray", R"([{"Style":{"string":"Candy"}}])"},
    {"TopLevelString", R"("values")"},
    {"TopLevelNumber", "1"},
    {"Binary", std::string("\x00\xff\xfe\x01{\x89PNG\r\n\x1a\n", 13)},
    {"NoValues", R"({"version":1})"},
    {"ValuesNotAnObject", R"({"version":1,"values":[1,2]})"},
    {"TrailingGarbage", R"({"version":1,"values":{}} and more)"},
    // The JSON reader refuses a number no double can hold, so the whole file is unreadable.
    {"NumberBeyondDoubleRange", R"({"version":1,"values":{"Volume":{"float":1e400}}})"},
    {"InvalidUtf8InsideAString", "{\"values\":{\"Style\":{\"string\":\"\xff\"}}}"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// Each round writes a new bad file and opens it, which moves it aside and shifts the older copies
// one number up.
TEST_F(FilePreferenceStoreTest, EachDamagedFileIsKeptAsideUpToTheNewestFew) {
    const int kept = stored_file::kKeptDamagedCopies;
    // Two rounds more than are kept, so that the limit has to drop copies.
    for (int i = 1; i <= kept + 2; ++i) {
        TempDir::WriteFile(path, "damage " + std::to_string(i));
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.RecoveredFromDamage()) << i;
    }
    // The newest under the plain name, then older and older ones; the oldest two are gone.
    std::vector<std::string> expectedNames;
    for (int n = 0; n < kept; ++n) {
        const std::string name = "preferences.json.damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        expectedNames.push_back(name);
        // If three were kept, five rounds would run: the plain name would hold "damage 5", .1
        // "damage 4" and .2 "damage 3", with 1 and 2 gone.
        EXPECT_EQ(TempDir::ReadFile(dir.File(name)), "damage " + std::to_string(kept + 2 - n)) << name;
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    // Comparing the full list also rules out leftovers under higher numbers.
    EXPECT_EQ(FilesBesideTheLock(dir.Path()), expectedNames);
}

// A file just over the cap is never read, however valid its JSON: it is set aside whole.
struct SizeCase {
    const char* name;
    // Signed, as a case may lie below the cap.
    long long bytesOverTheCap;
    bool read;
    friend std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }
};

class FileSizeCapTest : public ::testing::TestWithParam<SizeCase> {
protected:
    TempDir dir;
    std::string path = dir.File("preferences.json");
};

// A valid preferences file of exactly `size` bytes: one long string, then spaces.
std::string ValidFileOfSize(size_t size) {
    const std::string head = R"({"version":1,"values":{"Style":{"string":"Candy"},"Big":{"string":")";
    const std::string tail = R"("}}})";
    // Sixteen bytes are held back from the long string and then filled with spaces by resize.
    // Spaces after a JSON document are allowed, so the text stays valid. size must be at least
    // head, tail and 16 together, or the unsigned subtraction wraps to a huge length.
    std::string text = head + std::string(size - head.size() - tail.size() - 16, 'x') + tail;
    text.resize(size, ' ');
    return text;
}

TEST_P(FileSizeCapTest, IsReadUpToTheCapAndSetAsideBeyondIt) {
    const SizeCase& c = GetParam();
    // The sum is made in long long so that a negative offset such as -100000 is not turned into a
    // huge unsigned number.
    const std::string text =
        ValidFileOfSize(static_cast<size_t>(static_cast<long long>(FilePreferenceStore::kMaxFileBytes) + c.bytesOverTheCap));
    // Parse itself accepts the text even beyond the cap, so a refusal further down can come only
    // from the size of the file.
    ASSERT_TRUE(FilePreferenceStore::Parse(text).has_value());
    TempDir::WriteFile(path, text);
    Log::Capture log;
    FilePreferenceStore store(path);
    EXPECT_EQ(store.RecoveredFromDamage(), !c.read);
    EXPECT_EQ(store.GetString("Style"), c.read ? "Candy" : "");
    if (!c.read) {
        EXPECT_TRUE(store.Values().empty());
        EXPECT_FALSE(fs::exists(path));
        // The size alone is compared, which is enough to show that the file was not cut to the cap
        // on its way aside.
        EXPECT_EQ(fs::file_size(path + ".damaged"), text.size());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "too large"));
    }
}

// The two middle cases pin the limit to the byte: the cap itself is read and one more is not. The
// last one adds 49 caps to the first, which makes 50.
const SizeCase kSizes[] = {
    {"WellUnderTheCap", -100000, true},
    {"ExactlyTheCap", 0, true},
    {"OneByteOver", 1, false},
    {"FiftyTimesTheCap", 49LL * FilePreferenceStore::kMaxFileBytes, false},
};

INSTANTIATE_TEST_SUITE_P(Sizes, FileSizeCapTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreTest, APathThatIsAFolderReadsEmptyAndIsLeftAlone) {
    fs::create_directory(path);
    // Gives the folder contents, so that replacing or removing it would show.
    TempDir::WriteFile(path + "/inside", "keep me");
    Log::Capture log;
    FilePreferenceStore store(path);
    EXPECT_TRUE(store.Values().empty());
    // A folder is not a damaged file: it is reported by a warning but not moved aside.
    EXPECT_FALSE(store.RecoveredFromDamage());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    store.SetInt("RightHanded", 1);
    EXPECT_FALSE(store.LastWriteSucceeded());
    // The failed write does not undo the change; the value still holds for this run.
    EXPECT_EQ(store.GetInt("RightHanded"), 1);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(TempDir::ReadFile(path + "/inside"), "keep me");
    // Also shows that the failed write left no temporary file and no .damaged entry.
    EXPECT_EQ(FilesBesideTheLock(dir.Path()), std::vector<std::string>{"preferences.json"});
}

TEST_F(FilePreferenceStoreTest, AFolderThatCannotBeCreatedFailsTheWriteButKeepsTheValue) {
    TempDir::WriteFile(dir.File("blocker"), "a file where a folder should be");
    // A path that leads through a regular file can't be created by anyone, so this fails even when
    // the tests run as root.
    const std::string blocked = dir.File("blocker") + "/quorvane/preferences.json";
    FilePreferenceStore store(blocked);
    EXPECT_TRUE(store.Values().empty());
    // Starts after the store was opened, so the one warning belongs to the write.
    Log::Capture log;
    store.SetString("Style", "Candy");
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(store.GetString("Style"), "Candy");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// --- entries that cannot be read ---

struct BadEntryCase {
    const char* name;
    const char* entry;
    // Prints the JSON of the entry, which says more in a failure than the case name.
    friend std::ostream& operator<<(std::ostream& out, const BadEntryCase& c) { return out << c.entry; }
};

class BadEntryTest : public ::testing::TestWithParam<BadEntryCase> {};

// The bad entry stands between two good ones in the text, so a reader that gave up at it would
// lose at least "Name".
TEST_P(BadEntryTest, IsSkippedWhileTheOtherEntriesAreKept) {
    const std::string text = std::string(R"({"version":1,"values":{"Good":{"int":5},"Bad":)") + GetParam().entry +
                             R"(,"Name":{"string":"Candy"}}})";
    Log::Capture log;
    const auto values = FilePreferenceStore::Parse(text);
    ASSERT_TRUE(values.has_value()) << text;
    EXPECT_TRUE(SameValues({{"Good", int32_t{5}}, {"Name", std::string("Candy")}}, *values));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The warning has to name the key, or a user could not find the entry to mend.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Bad\""));
}

// The numbers lie just past a limit: 2147483648 is one above the int32 maximum, and 1e39 fits a
// double but not a float, whose maximum is about 3.4e38. Kinds are strict as well: 1.0 is no int,
// and an entry must have exactly one kind, spelled in lower case.
const BadEntryCase kBadEntries[] = {
    {"IntAboveInt32", R"({"int":2147483648})"},
    {"IntBelowInt32", R"({"int":-2147483649})"},
    {"IntBeyondInt64", R"({"int":99999999999999999999})"},
    {"IntWithFraction", R"({"int":1.5})"},
    {"IntWrittenAsFloat", R"({"int":1.0})"},
    {"IntAsString", R"({"int":"1"})"},
    {"IntAsBool", R"({"int":true})"},
    {"IntAsNull", R"({"int":null})"},
    {"FloatAsString", R"({"float":"0.5"})"},
    {"FloatAsNull", R"({"float":null})"},
    {"FloatAboveFloatRange", R"({"float":1e39})"},
    {"FloatBelowFloatRange", R"({"float":-1e39})"},
    {"StringAsNumber", R"({"string":5})"},
    {"StringAsArray", R"({"string":["Candy"]})"},
    {"UnknownKind", R"({"bool":true})"},
    {"KindNameInOtherCase", R"({"Int":1})"},
    {"TwoKinds", R"({"int":1,"float":1.0})"},
    {"NoKind", R"({})"},
    {"BareNumber", "7"},
    {"BareString", R"("Candy")"},
    {"Array", R"([{"int":1}])"},
    {"Null", "null"},
};

INSTANTIATE_TEST_SUITE_P(Entries, BadEntryTest, ::testing::ValuesIn(kBadEntries),
                         [](const ::testing::TestParamInfo<BadEntryCase>& info) { return std::string(info.param.name); });

TEST(PreferenceParseTest, EntriesAtTheEdgesOfTheirRangeAreRead) {
    const auto values = FilePreferenceStore::Parse(R"({"values":{
        "IntMax":{"int":2147483647}, "IntMin":{"int":-2147483648}, "MinusZeroInt":{"int":-0},
        "FloatFromWholeNumber":{"float":2}, "FloatMax":{"float":3.4028234663852886e38},
        "Tenth":{"float":0.1}, "Escaped":{"string":"\u00e9\n"}}})");
    ASSERT_TRUE(values.has_value());
    EXPECT_TRUE(SameValues({{"IntMax", std::numeric_limits<int32_t>::max()},
                            {"IntMin", std::numeric_limits<int32_t>::min()},
                            {"MinusZeroInt", int32_t{0}},
                            {"FloatFromWholeNumber", 2.0f},
                            {"FloatMax", FLT_MAX},
                            {"Tenth", 0.1f},
                            {"Escaped", std::string("\u00e9\n")}},
                           *values));
}

// The version does not decide whether a file is read: it may be absent or higher, and an unknown
// member beside values is passed over.
TEST(PreferenceParseTest, AFileWithoutVersionOrWithANewerOneIsStillRead) {
    for (const char* text : {R"({"values":{"Style":{"string":"Candy"}}})",
                             R"({"version":2,"values":{"Style":{"string":"Candy"}},"extra":[1]})"}) {
        const auto values = FilePreferenceStore::Parse(text);
        ASSERT_TRUE(values.has_value()) << text;
        EXPECT_TRUE(SameValues({{"Style", std::string("Candy")}}, *values)) << text;
    }
}

TEST(PreferenceSerializeTest, WritesEachValueUnderTheNameOfItsKind) {
    // The output is parsed again instead of being compared as text, so spacing and the order of
    // keys are free to change. 0.5 has an exact binary form, so the float and the double compare
    // equal.
    const auto document = nlohmann::json::parse(FilePreferenceStore::Serialize(
        {{"RightHanded", int32_t{1}}, {"Volume", 0.5f}, {"Style", std::string("Candy")}}));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["values"]["RightHanded"], nlohmann::json({{"int", 1}}));
    EXPECT_EQ(document["values"]["Volume"], nlohmann::json({{"float", 0.5}}));
    EXPECT_EQ(document["values"]["Style"], nlohmann::json({{"string", "Candy"}}));
    // Checked separately because the JSON library treats 1 and 1.0 as equal; written as 1.0, the
    // int would be refused by Parse on the next start.
    EXPECT_TRUE(document["values"]["RightHanded"]["int"].is_number_integer());
    EXPECT_TRUE(document["values"]["Volume"]["float"].is_number_float());
}

TEST_F(FilePreferenceStoreTest, AFileWithBadEntriesKeepsTheGoodOnesAndIsNotSetAside) {
    // 4294967296 is 2 to the power of 32 and would become 0 if it were simply cut to 32 bits, so a
    // wrong value could slip in unnoticed without the range check.
    const std::string text =
        R"({"version":1,"values":{"Style":{"string":"Candy"},"Big":{"int":4294967296},"RightHanded":{"int":1}}})";
    TempDir::WriteFile(path, text);
    Log::Capture log;
    FilePreferenceStore store(path);
    EXPECT_FALSE(store.RecoveredFromDamage());
    EXPECT_TRUE(SameValues({{"Style", std::string("Candy")}, {"RightHanded", int32_t{1}}}, store.Values()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Opening leaves the file byte for byte as it was, the bad entry included, so a user can still
    // correct it by hand.
    EXPECT_EQ(TempDir::ReadFile(path), text);
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

// --- atomic writes ---

TEST_F(FilePreferenceStoreTest, AWriteLeavesOnlyTheFileAndItsLockBehind) {
    FilePreferenceStore store(path);
    store.SetString("Style", "Candy");
    store.SetInt("RightHanded", 1);
    // Deleting rewrites the file too, so this covers a third write in a row.
    store.DeleteKey("Style");
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"preferences.json", "preferences.json.lock"}));
}

TEST_F(FilePreferenceStoreTest, TemporaryFilesACrashLeftBehindAreRemovedByTheNextWrite) {
    // Leftovers are known by the name of the preferences file followed by .tmp-, whatever process
    // number comes after it. The third file below has another base name and has to survive.
    TempDir::WriteFile(path + ".tmp-4242-0", R"({"version":1,"values":{"Half":)");
    TempDir::WriteFile(path + ".tmp-4243-7", "");
    TempDir::WriteFile(dir.File("other.json.tmp-1-0"), "another file's");
    FilePreferenceStore store(path);
    store.SetString("Style", "Candy");
    EXPECT_EQ(FilesBesideTheLock(dir.Path()), (std::vector<std::string>{"other.json.tmp-1-0", "preferences.json"}));
}

TEST_F(FilePreferenceStoreTest, WhenTheWriteFailsTheOldFileStaysWholeAndValuesStayInMemory) {
    FilePreferenceStore store(path);
    store.SetString("Style", "Default");
    const std::string before = TempDir::ReadFile(path);

    // Held in an optional so that the limit can be lifted and set again within the test; built in
    // place because the class can't be copied. Eight bytes are too few for even the shortest
    // preferences file.
    std::optional<FileSizeLimit> full(std::in_place, 8);
    Log::Capture log;
    store.SetString("Style", "Candy");
    store.SetInt("RightHanded", 1);
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // one warning for the whole run of failures
    EXPECT_EQ(TempDir::ReadFile(path), before);
    EXPECT_EQ(store.GetString("Style"), "Candy");
    EXPECT_EQ(store.GetInt("RightHanded"), 1);
    // A second store reads the disk and finds the old value, while the first one answers from
    // memory.
    EXPECT_EQ(FilePreferenceStore(path).GetString("Style"), "Default");
    // The half-written temporary file has been removed again as well.
    EXPECT_EQ(FilesBesideTheLock(dir.Path()), std::vector<std::string>{"preferences.json"});

    full.reset();
    // One successful write has to bring along the two changes that failed before it, not just
    // Volume.
    store.SetFloat("Volume", 0.5f);
    EXPECT_TRUE(store.LastWriteSucceeded());
    FilePreferenceStore reloaded(path);
    EXPECT_TRUE(SameValues({{"Style", std::string("Candy")}, {"RightHanded", int32_t{1}}, {"Volume", 0.5f}},
                           reloaded.Values()));

    full.emplace(8);
    store.SetInt("RightHanded", 0);
    EXPECT_FALSE(store.LastWriteSucceeded());
    // The capture has been counting since the first failure, so two means one warning for each
    // run; the success in between started the count of runs afresh.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // a new run of failures warns again
}

TEST_F(FilePreferenceStoreTest, SettingTheSameValueAgainIsNoChangeButAnotherFloatSignIs) {
    FilePreferenceStore store(path);
    store.SetInt("RightHanded", 1);
    store.SetFloat("Volume", 0.0f);
    // Used as a detector: if one of the calls below tried to write, LastWriteSucceeded would turn
    // false.
    const FileSizeLimit full(8);  // any attempt to write now fails

    store.SetInt("RightHanded", 1);
    store.SetFloat("Volume", 0.0f);
    store.DeleteKey("Missing");
    // Still true from the writes before the limit, since setting equal values and deleting a
    // missing key change nothing.
    EXPECT_TRUE(store.LastWriteSucceeded());

    // An ordinary == would call this equal to 0.0f and skip it, so the store has to compare more
    // exactly than that.
    store.SetFloat("Volume", -0.0f);
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(Bits(store.GetFloat("Volume")), Bits(-0.0f));
}

// --- settings kept in a repository and linked into place ---

struct LinkCase {
    const char* name;
    // Links made in the config folder: name, then what it points to (empty: the file's
    // absolute path). The file is dotfiles/prefs.json beside the config folder.
    std::vector<std::pair<std::string, std::string>> links;
    friend std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }
};

class LinkedFileTest : public ::testing::TestWithParam<LinkCase> {
protected:
    // Runs after the members below have their values, so both folders and target are known when
    // the links are made. The linked file itself is left to each test.
    void SetUp() override {
        fs::create_directories(config);
        fs::create_directories(dotfiles);
        for (const auto& [name, to] : GetParam().links) fs::create_symlink(to.empty() ? target : to, config / name);
    }
    // First of the members, because the paths below are built from it.
    TempDir dir;
    fs::path config = dir.Path() / "config";
    fs::path dotfiles = dir.Path() / "dotfiles";
    std::string path = (config / "preferences.json").string();
    std::string target = (dotfiles / "prefs.json").string();
};

TEST_P(LinkedFileTest, WritesGoToTheLinkedFileAndTheLinkStays) {
    TempDir::WriteFile(target, R"({"version":1,"values":{"RightHanded":{"int":1}}})");
    {
        FilePreferenceStore store(path);
        EXPECT_EQ(store.GetInt("RightHanded"), 1);
        store.SetString("Style", "Candy");
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    // Renaming a new file onto path would replace the link by a plain file and leave the
    // repository copy out of date.
    EXPECT_TRUE(fs::is_symlink(path));
    const auto inTarget = FilePreferenceStore::Parse(TempDir::ReadFile(target));
    ASSERT_TRUE(inTarget.has_value());
    EXPECT_TRUE(SameValues({{"RightHanded", int32_t{1}}, {"Style", std::string("Candy")}}, *inTarget));
    // The temporary file and the lock lie beside the file, not beside the link.
    EXPECT_EQ(FolderEntries(dotfiles), (std::vector<std::string>{"prefs.json", "prefs.json.lock"}));
    // Reading goes through the link too, and finds what was written to its target.
    EXPECT_EQ(FilePreferenceStore(path).GetString("Style"), "Candy");
}

TEST_P(LinkedFileTest, ADamagedLinkedFileIsSetAsideBesideItAndTheLinkStays) {
    TempDir::WriteFile(target, "damaged");
    {
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.RecoveredFromDamage());
        store.SetString("Style", "Candy");
    }
    EXPECT_TRUE(fs::is_symlink(path));
    // The copy is named after the target and lies in its folder, not in that of the link.
    EXPECT_EQ(TempDir::ReadFile(target + ".damaged"), "damaged");
    EXPECT_EQ(FilePreferenceStore(target).GetString("Style"), "Candy");
}

const LinkCase kLinks[] = {
    {"AbsoluteLink", {{"preferences.json", ""}}},
    {"RelativeLink", {{"preferences.json", "../dotfiles/prefs.json"}}},
    {"LinkToALink", {{"preferences.json", "second-link.json"}, {"second-link.json", "../dotfiles/prefs.json"}}},
};

INSTANTIATE_TEST_SUITE_P(Links, LinkedFileTest, ::testing::ValuesIn(kLinks),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(LinkedFileTargetTest, ADanglingLinkGetsItsFileOnTheFirstWrite) {
    TempDir dir;
    const std::string target = dir.File("prefs.json");
    const std::string path = dir.File("preferences.json");
    // The link exists but its target does not, so opening must treat it as a missing file and the
    // first write must create the target instead of replacing the link.
    fs::create_symlink("prefs.json", path);
    FilePreferenceStore store(path);
    EXPECT_TRUE(store.Values().empty());
    store.SetInt("RightHanded", 1);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(FilePreferenceStore(target).GetInt("RightHanded"), 1);
}

// --- two copies of the game on one file ---

TEST_F(FilePreferenceStoreTest, EachWriteKeepsWhatAnotherStoreWroteAndItsDeletions) {
    FilePreferenceStore first(path);
    // Both stores are opened before any file exists, so each starts empty and learns of the
    // other's changes only through the file.
    FilePreferenceStore second(path);
    first.SetString("Style", "Candy");
    second.SetInt("RightHanded", 1);
    EXPECT_TRUE(SameValues({{"Style", std::string("Candy")}, {"RightHanded", int32_t{1}}}, second.Values()))
        << "a write also brings in what the file holds";

    first.DeleteKey("Style");
    // Writing its whole memory would bring Style back, so a store has to apply just its own change
    // to what the file holds now.
    second.SetFloat("Volume", 0.5f);  // second still had Style in memory
    EXPECT_TRUE(SameValues({{"RightHanded", int32_t{1}}, {"Volume", 0.5f}}, FilePreferenceStore(path).Values()));

    first.SetInt("RightHanded", 0);  // the same key: the later write wins
    EXPECT_EQ(FilePreferenceStore(path).GetInt("RightHanded"), 0);

    second.DeleteAll();  // every key of the file, including those it never saw
    // first still remembers RightHanded from its own write; the deletion by second must win over
    // that memory.
    first.SetString("Style", "Default");
    EXPECT_TRUE(SameValues({{"Style", std::string("Default")}}, FilePreferenceStore(path).Values()));
}

// Real processes, as two or more copies of the game started together: every one writes
// its own keys and one shared key many times at once.
TEST_F(FilePreferenceStoreTest, ProcessesWritingAtOnceLoseNothingAndLeaveAValidFile) {
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 40;
    {
        // Gives the file a key that no writer touches, so that its loss would show that one
        // process wrote over the work of another.
        FilePreferenceStore store(path);
        store.SetString("Style", "Candy");
    }
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        // A forked copy shares no memory with the others, so only the file and its lock can keep
        // the writers in step.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0) << "fork failed";
        if (pid == 0) {
            int status = 0;
            {
                // Keeps the output of the writers down to errors.
                Log::SetPrintLevel(LogLevel::Error);
                FilePreferenceStore store(path);
                if (store.RecoveredFromDamage()) status = 2;
                for (int i = 0; i < kWritesEach; ++i) {
                    store.SetInt("Writer" + std::to_string(w) + "." + std::to_string(i), i);
                    // Encodes the writer and the step in one number: writer 3 ends with 3 * 1000 +
                    // 39 = 3039.
                    store.SetInt("Last", w * 1000 + i);
                    // The exit status is all that a writer can report back: 2 for a file found
                    // damaged, 3 for a failed write.
                    if (!store.LastWriteSucceeded()) status = 3;
                }
            }
            // Runs no destructors, which is why the store sits in the inner block and is gone by
            // now.
            _exit(status);  // no test framework teardown in the copy
        }
        writers.push_back(pid);
    }

    // Bounded: a writer that hangs is killed and the test fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // -1 marks a writer that is still running; a real exit status lies between 0 and 255 and can't
    // be mistaken for it.
    std::vector<int> statuses(writers.size(), -1);
    for (size_t done = 0; done < writers.size();) {
        for (size_t k = 0; k < writers.size(); ++k) {
            int status = 0;
            // WNOHANG returns 0 at once while the writer runs, so one slow writer does not block
            // the check of the deadline. Those already collected are skipped, as waiting for them
            // again would fail.
            if (statuses[k] == -1 && waitpid(writers[k], &status, WNOHANG) == writers[k]) {
                // 100 stands for an end by a signal, which carries no exit status; it differs from
                // the writers' own 2 and 3.
                statuses[k] = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
                ++done;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            for (size_t k = 0; k < writers.size(); ++k)
                if (statuses[k] == -1) {
                    kill(writers[k], SIGKILL);
                    // Collects the killed writer, so that no dead process entry is left to the
                    // rest of the test run.
                    waitpid(writers[k], nullptr, 0);
                }
            FAIL() << "the writers did not finish within 60 s";
        }
        // A short rest between rounds, so that polling does not take processor time from the
        // writers.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (size_t k = 0; k < writers.size(); ++k) EXPECT_EQ(statuses[k], 0) << "writer " << k;

    FilePreferenceStore reloaded(path);
    EXPECT_FALSE(reloaded.RecoveredFromDamage());
    EXPECT_EQ(reloaded.GetString("Style"), "Candy");
    // Looks for all 4 * 40 = 160 keys. The default of -1 is not a value that was written, so a
    // lost key can't pass for step 0.
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kWritesEach; ++i)
            EXPECT_EQ(reloaded.GetInt("Writer" + std::to_string(w) + "." + std::to_string(i), -1), i)
                << "writer " << w << ", write " << i;
    // Which writer comes last is open, but the final write to the shared key must be some writer's
    // step 39. Any other remainder would mean that an older value had been written back over a
    // newer one.
    EXPECT_EQ(reloaded.GetInt("Last") % 1000, kWritesEach - 1) << "the shared key holds some writer's last value";
    EXPECT_EQ(FilesBesideTheLock(dir.Path()), std::vector<std::string>{"preferences.json"});
}

// --- deleting ---

TEST_F(FilePreferenceStoreTest, DeletingAKeyRemovesItFromTheFile) {
    {
        FilePreferenceStore store(path);
        store.SetString("Style", "Candy");
        store.SetInt("RightHanded", 1);
        store.DeleteKey("Style");
        EXPECT_FALSE(store.HasKey("Style"));
    }
    // The missing key in memory was checked above; this opening shows that it has left the file as
    // well.
    FilePreferenceStore reloaded(path);
    EXPECT_TRUE(SameValues({{"RightHanded", int32_t{1}}}, reloaded.Values()));
}

TEST_F(FilePreferenceStoreTest, DeletingAllLeavesAnEmptyFileThatReloadsEmpty) {
    {
        FilePreferenceStore store(path);
        store.SetString("Style", "Candy");
        store.SetInt("RightHanded", 1);
        store.DeleteAll();
        EXPECT_TRUE(store.Values().empty());
        // The file is rewritten rather than removed or cut to zero bytes: an empty file counts as
        // damage, and the reload below must not report any.
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    FilePreferenceStore reloaded(path);
    EXPECT_TRUE(reloaded.Values().empty());
    EXPECT_FALSE(reloaded.RecoveredFromDamage());
}

// --- where the file lives ---

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, as the pointer from getenv may become invalid
        // once the variable is set again.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is a different state from setting it to an
        // empty string.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again instead of being left behind
        // empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Two objects with the same saved value would both restore it, the later one perhaps over a
    // newer setting.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty if the variable was unset, which an empty string alone could not express.
    std::optional<std::string> old_;
};

struct DefaultPathCase {
    const char* name;
    const char* xdgConfigHome;  // null: unset
    const char* home;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& out, const DefaultPathCase& c) { return out << c.name; }
};

class DefaultPathTest : public ::testing::TestWithParam<DefaultPathCase> {};

TEST_P(DefaultPathTest, FollowsTheEnvironment) {
    const DefaultPathCase& c = GetParam();
    // Both variables are set for every case, so the result does not depend on the environment of
    // whoever runs the tests. They are put back in reverse order when the test ends.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(FilePreferenceStore::DefaultPath(), c.expected);
}

// XDG_CONFIG_HOME comes first, with or without a slash at its end, and then .config under HOME. An
// empty variable counts as unset in both places, since taking it literally would give a path from
// the root folder. With neither of them the result is a plain file name in the current folder.
const DefaultPathCase kDefaultPaths[] = {
    {"XdgConfigHomeWins", "/xdg/config", "/home/ann", "/xdg/config/quorvane/preferences.json"},
    {"XdgWithTrailingSlash", "/xdg/config/", "/home/ann", "/xdg/config/quorvane/preferences.json"},
    {"XdgWithoutHome", "/xdg", nullptr, "/xdg/quorvane/preferences.json"},
    {"EmptyXdgFallsBackToHome", "", "/home/ann", "/home/ann/.config/quorvane/preferences.json"},
    {"UnsetXdgFallsBackToHome", nullptr, "/home/ann", "/home/ann/.config/quorvane/preferences.json"},
    {"NeitherGivesARelativeFile", nullptr, nullptr, "quorvane-preferences.json"},
    {"BothEmptyGiveARelativeFile", "", "", "quorvane-preferences.json"},
};

INSTANTIATE_TEST_SUITE_P(Environments, DefaultPathTest, ::testing::ValuesIn(kDefaultPaths),
                         [](const ::testing::TestParamInfo<DefaultPathCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
