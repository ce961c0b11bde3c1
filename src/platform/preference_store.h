#pragma once
// The persistent key-value store: typed 32-bit int, 32-bit float and string values.
//
// A key holds one value of one type; reading it as another type gives the default. The
// file store writes the file on every change, atomically (a temporary file of its own,
// then a rename), so a crash never leaves a half-written file. Running copies of the game
// that share the file take turns under a lock, and each write re-reads the file and
// merges this store's changes into it, so one copy never loses another's settings. A file
// that cannot be read or parsed, or is larger than kMaxFileBytes, reads as empty and is
// kept aside under another name; the game goes on.
//
// Values a JSON file cannot hold are refused by every store alike (the set is ignored
// with a warning): non-finite floats, and keys or strings that are not valid UTF-8.

#include <cstddef>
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
    // Called after every change (a set to the same value is no change): one key was set
    // or deleted, or every key was deleted. The file store writes itself here.
    virtual void KeyChanged(const std::string& /*key*/) {}
    virtual void AllDeleted() {}
    std::map<std::string, Value> values_;

private:
    void Put(const std::string& key, Value value);
};

// Kept only in memory: tests, and the fallback when no folder can be written.
class MemoryPreferenceStore final : public PreferenceStore {};

class FilePreferenceStore final : public PreferenceStore {
public:
    // A larger file is not read: it is treated as damaged. Settings take a few hundred
    // bytes; the cap leaves room for a saved game and records kept beside them.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    // Loads the file at path, through symbolic links (missing: empty store). A damaged
    // file is set aside as path + ".damaged", older damaged copies moving to ".damaged.1"
    // and ".damaged.2" (see stored_file.h), and the store starts empty.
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
    void KeyChanged(const std::string& key) override;
    void AllDeleted() override;

private:
    void Load();
    // Under the file's lock: re-reads the file, applies the changes not yet written, and
    // writes the result, which this store then holds.
    void Persist();
    // The values in the file now; a damaged file is set aside and reads as empty;
    // nullopt when the file cannot be read at all (a warning says so when asked).
    std::optional<std::map<std::string, Value>> ReadFile(bool reportUnreadable);

    std::string path_;
    // Changes made here that the file does not hold yet (nullopt: the key was deleted),
    // after clearing the file's keys when pendingDeleteAll_.
    std::map<std::string, std::optional<Value>> pending_;
    bool pendingDeleteAll_ = false;
    bool lastWriteOk_ = true;
    bool recovered_ = false;
};
