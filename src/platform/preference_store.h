#pragma once
// The persistent key-value store: typed 32-bit int, 32-bit float and string values.
//
// A key holds one value of one type; reading it as another type gives the default. The
// file store writes the whole file on every change, through a temporary file and a
// rename, so a crash never leaves a half-written file. A file that cannot be read or
// parsed reads as empty and is kept aside under another name; the game goes on.
//
// Values a JSON file cannot hold are refused by every store alike (the set is ignored
// with a warning): non-finite floats, and keys or strings that are not valid UTF-8.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    virtual ~PreferenceStore() = default;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::map<std::string, Value>& Values() const { return values_; }

protected:
    // Called after every change (a set to the same value is no change); the file store
    // writes itself here.
    virtual void Persist() {}
    std::map<std::string, Value> values_;

private:
    void Put(const std::string& key, Value value);
};

// Kept only in memory: tests, and the fallback when no folder can be written.
class MemoryPreferenceStore final : public PreferenceStore {};

class FilePreferenceStore final : public PreferenceStore {
public:
    // Loads the file at path (missing: empty store). A damaged file is renamed to
    // path + ".damaged" (replacing an older one) and the store starts empty.
    explicit FilePreferenceStore(std::string path);

    const std::string& Path() const { return path_; }
    // True when the last write reached the disk.
    bool LastWriteSucceeded() const { return lastWriteOk_; }
    // True when loading found a damaged file and set it aside.
    bool RecoveredFromDamage() const { return recovered_; }

    // The file in the user's configuration folder: $XDG_CONFIG_HOME/quorvane/preferences.json,
    // else $HOME/.config/quorvane/preferences.json, else "quorvane-preferences.json" in the
    // working folder.
    static std::string DefaultPath();

    // Parses the text of a preferences file; nullopt when it is not one. Entries that
    // cannot be read are skipped with a warning. The format is described in the source.
    static std::optional<std::map<std::string, Value>> Parse(const std::string& text);
    static std::string Serialize(const std::map<std::string, Value>& values);

protected:
    void Persist() override;

private:
    void Load();

    std::string path_;
    bool lastWriteOk_ = true;
    bool recovered_ = false;
};
