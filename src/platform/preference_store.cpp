#include "platform/preference_store.h"

#include "platform/log.h"
#include "platform/stored_file.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>


// The preferences file, version 1:
//
//   {
//     "values": {
//       "RightHanded": { "int": 1 },
//       "Style": { "string": "Candy" },
//       "Volume": { "float": 0.5 }
//     },
//     "version": 1
//   }
//
// Each entry is an object with exactly one member named after its kind, so an int and a
// float that look alike (1 and 1.0) stay apart. An entry that cannot be read (unknown
// kind, wrong JSON type, an int outside 32 bits, a float outside float range) is skipped
// on its own and the others are kept. A text that is not JSON, or not an object holding a
// "values" object, is not a preferences file at all. "version" is written for later
// formats; reading does not depend on it.

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

template <typename T>
T GetTyped(const std::map<std::string, PreferenceStore::Value>& values, const std::string& key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* stored = std::get_if<T>(&it->second)) return *stored;
    return fallback;
}

// Floats compare by bits, so 0.0 and -0.0 are different values worth writing.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), the same rule
// the JSON reader applies, so a string the store accepts always reads back.
bool IsValidUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (size - i < length) return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
        i += length;
    }
    return true;
}

bool AcceptKey(const std::string& key) {
    if (IsValidUtf8(key)) return true;
    Log::Warning("Preference not set: its key is not valid UTF-8");
    return false;
}

std::optional<PreferenceStore::Value> ReadEntry(const Json& entry, std::string& problem) {
    if (!entry.is_object() || entry.size() != 1) {
        problem = "it is not an object with exactly one kind";
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& kind = member.key();
    const Json& data = member.value();
    if (kind == "int") {
        if (data.is_number_unsigned()) {
            const auto number = data.get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return PreferenceStore::Value(static_cast<int32_t>(number));
            problem = "the int is out of range";
        } else if (data.is_number_integer()) {
            const auto number = data.get<int64_t>();
            if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
                return PreferenceStore::Value(static_cast<int32_t>(number));
            problem = "the int is out of range";
        } else {
            problem = "the int is not a whole number";
        }
    } else if (kind == "float") {
        if (data.is_number()) {
            const auto number = data.get<double>();
            // Converting a double beyond float range is undefined, so it is refused here.
            if (std::isfinite(number) && std::fabs(number) <= static_cast<double>(FLT_MAX))
                return PreferenceStore::Value(static_cast<float>(number));
            problem = "the float is out of range";
        } else {
            problem = "the float is not a number";
        }
    } else if (kind == "string") {
        if (data.is_string()) return PreferenceStore::Value(data.get<std::string>());
        problem = "the string is not a JSON string";
    } else {
        problem = "its kind \"" + kind + "\" is unknown";
    }
    return std::nullopt;
}

}  // namespace

// --- PreferenceStore ---

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return GetTyped<int32_t>(values_, key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetTyped<float>(values_, key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetTyped<std::string>(values_, key, defaultValue);
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    if (AcceptKey(key)) Put(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!AcceptKey(key)) return;
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + key + "\" not set: a file cannot hold an infinite or NaN float");
        return;
    }
    Put(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!AcceptKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Warning("Preference \"" + key + "\" not set: the string is not valid UTF-8");
        return;
    }
    Put(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) KeyChanged(key);
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    AllDeleted();
}

void PreferenceStore::Put(const std::string& key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_.insert_or_assign(key, std::move(value));
    KeyChanged(key);
}

// --- FilePreferenceStore ---

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) {
    try {
        Load();
    } catch (const std::exception& e) {
        values_.clear();
        Log::Warning("Could not read preferences from " + path_ + " (" + e.what() + "); starting empty");
    }
}

void FilePreferenceStore::Load() {
    // A missing folder holds no file, and nothing is created on a read.
    std::error_code ec;
    const fs::path folder = fs::path(stored_file::ResolveLinks(path_)).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return;
    // Held while a damaged file is set aside, so a file another copy of the game is
    // writing at that moment is never mistaken for the damaged one.
    const stored_file::StoredFileLock lock(path_);
    if (auto values = ReadFile(true)) values_ = std::move(*values);
}

std::optional<std::map<std::string, PreferenceStore::Value>> FilePreferenceStore::ReadFile(bool reportUnreadable) {
    const stored_file::ReadResult file = stored_file::ReadCapped(path_, kMaxFileBytes);
    switch (file.status) {
        case stored_file::ReadStatus::Missing:
            return std::map<std::string, Value>();  // first run
        case stored_file::ReadStatus::NotAFile:
            if (reportUnreadable)
                Log::Warning("Could not read preferences: " + path_ + " is not a readable file; starting empty");
            return std::nullopt;
        case stored_file::ReadStatus::Failed:
            if (reportUnreadable)
                Log::Warning("Could not read preferences from " + path_ + " (" + file.problem + "); starting empty");
            return std::nullopt;
        case stored_file::ReadStatus::Read:
            if (auto parsed = Parse(file.text)) return parsed;
            break;
        case stored_file::ReadStatus::TooLarge:
            break;
    }
    // Kept for a look later; the next write would otherwise replace it.
    const std::string why = file.status == stored_file::ReadStatus::TooLarge ? "too large (" + file.problem + ")"
                                                                              : "damaged";
    std::string aside;
    const std::string failure = stored_file::SetAside(path_, aside);
    recovered_ = true;
    if (failure.empty())
        Log::Warning("Preferences file " + path_ + " is " + why + "; kept aside as " + aside + ", starting empty");
    else
        Log::Warning("Preferences file " + path_ + " is " + why + " and could not be kept aside as " + aside + " (" +
                     failure + "); starting empty");
    return std::map<std::string, Value>();
}

void FilePreferenceStore::KeyChanged(const std::string& key) {
    const auto it = values_.find(key);
    pending_.insert_or_assign(key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
    Persist();
}

void FilePreferenceStore::AllDeleted() {
    pending_.clear();
    pendingDeleteAll_ = true;
    Persist();
}

void FilePreferenceStore::Persist() {
    std::string failure;
    try {
        // The folder first: the lock file lives in it.
        std::error_code ec;
        const fs::path folder = fs::path(stored_file::ResolveLinks(path_)).parent_path();
        if (!folder.empty()) fs::create_directories(folder, ec);
        const stored_file::StoredFileLock lock(path_);

        // What other copies of the game wrote since, with this store's changes on top.
        // When the file cannot be read, this store's own values are all there is.
        std::map<std::string, Value> merged = pendingDeleteAll_ ? std::map<std::string, Value>() : values_;
        if (!pendingDeleteAll_)
            if (auto onDisk = ReadFile(false)) merged = std::move(*onDisk);
        for (const auto& [key, change] : pending_) {
            if (change)
                merged.insert_or_assign(key, *change);
            else
                merged.erase(key);
        }
        failure = stored_file::WriteAtomically(path_, Serialize(merged));
        if (failure.empty()) {
            if (lock.Held())
                stored_file::RemoveLeftoverTemporaries(path_);
            else
                Log::Warning("Preferences written without the lock: " + lock.Problem());
            values_ = std::move(merged);
            pending_.clear();
            pendingDeleteAll_ = false;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) {
        lastWriteOk_ = true;
        return;
    }
    // One warning per run of failures: a full disk would otherwise warn on every change.
    if (lastWriteOk_) Log::Warning("Could not save preferences: " + failure + "; keeping them in memory");
    lastWriteOk_ = false;
}

std::string FilePreferenceStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "quorvane" / "preferences.json").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".config" / "quorvane" / "preferences.json").string();
    return "quorvane-preferences.json";
}

std::optional<std::map<std::string, PreferenceStore::Value>> FilePreferenceStore::Parse(const std::string& text) {
    Json document;
    try {
        document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto entries = document.find("values");
    if (entries == document.end() || !entries->is_object()) return std::nullopt;

    std::map<std::string, Value> values;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        std::string problem;
        if (auto value = ReadEntry(it.value(), problem))
            values.insert_or_assign(it.key(), std::move(*value));
        else
            Log::Warning("Preference \"" + it.key() + "\" skipped: " + problem);
    }
    return values;
}

std::string FilePreferenceStore::Serialize(const std::map<std::string, Value>& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value))
            entries[key] = Json::object({{"int", *number}});
        else if (const auto* real = std::get_if<float>(&value))
            entries[key] = Json::object({{"float", static_cast<double>(*real)}});  // exact widening
        else
            entries[key] = Json::object({{"string", std::get<std::string>(value)}});
    }
    const Json document = Json::object({{"version", 1}, {"values", std::move(entries)}});
    // Replacing bad UTF-8 keeps this from throwing; the setters refuse such text anyway.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
