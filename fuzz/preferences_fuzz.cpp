// Fuzzes the preferences reader and the file store behind it.
//
// For any bytes: what Parse accepts must survive Serialize and Parse unchanged; a store
// opened on those bytes as a file reads exactly what Parse read (or, for a damaged file,
// nothing, with the bytes kept aside); and the writes that follow always reload.

#include "platform/log.h"
#include "platform/preference_store.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

using Values = std::map<std::string, PreferenceStore::Value>;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "preferences_fuzz: %s\n", what);
    std::abort();
}

// Floats compare by bits: a value that moves by one bit, or loses its sign, is a fault.
bool SameValues(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* fa = std::get_if<float>(&ia->second)) {
            const float fb = std::get<float>(ib->second);
            if (std::memcmp(fa, &fb, sizeof fb) != 0) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

// A fresh folder per input, removed right after: libFuzzer ends with _Exit, so nothing
// registered with atexit would clean up.
class InputFolder {
public:
    InputFolder() {
        char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
        Check(mkdtemp(pattern) != nullptr, "cannot create a temporary folder");
        path_ = pattern;
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "cannot write the input file");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Check(static_cast<bool>(in), "cannot read a file back");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Skipped entries warn; printing every one would drown the fuzzer's own output.
    static const bool quiet = (Log::SetPrintLevel(LogLevel::Error), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const auto parsed = FilePreferenceStore::Parse(bytes);
    // The store never reads a file over its cap, valid or not.
    const bool readable = parsed && bytes.size() <= FilePreferenceStore::kMaxFileBytes;
    if (parsed) {
        const auto again = FilePreferenceStore::Parse(FilePreferenceStore::Serialize(*parsed));
        Check(again.has_value(), "Serialize wrote a text that Parse refuses");
        Check(SameValues(*parsed, *again), "Serialize then Parse changed the values");
    }

    const InputFolder folder;
    const std::string path = folder.File("preferences.json");
    WriteFile(path, bytes);

    Values expected;
    {
        FilePreferenceStore store(path);
        Check(store.RecoveredFromDamage() == !readable, "the store and Parse disagree about damage");
        if (readable) {
            Check(SameValues(*parsed, store.Values()), "the store read other values than Parse");
        } else {
            Check(store.Values().empty(), "a damaged file left values behind");
            Check(ReadFile(path + ".damaged") == bytes, "the damaged file was not kept aside whole");
        }

        // The set values must reach the file, whatever was there before.
        store.SetInt("fuzz.int", 12345);
        Check(store.GetInt("fuzz.int") == 12345, "a set int is not read back");
        // The input as text and as key: refused when not UTF-8, else it must reload.
        store.SetString("fuzz.text", bytes);
        store.SetFloat(bytes, 0.25f);
        Check(store.LastWriteSucceeded(), "a write to the temporary folder failed");
        expected = store.Values();
    }
    FilePreferenceStore reloaded(path);
    Check(!reloaded.RecoveredFromDamage(), "the store's own file reads as damaged");
    Check(SameValues(expected, reloaded.Values()), "the reloaded values differ from the ones set");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        Check(entry.path().filename().string().find(".tmp") == std::string::npos, "a temporary file was left behind");
    return 0;
}
