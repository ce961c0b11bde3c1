#pragma once
// LocalStorageStore: the preferences kept in the page's localStorage, one entry holding the
// same text a preferences file holds (FilePreferenceStore's reader and writer). A damaged
// or foreign entry reads as empty, is kept aside under another key, and the game goes on;
// a full or refused storage (private browsing, a quota) keeps the values in memory only.
// Two tabs share the entry: each write reads it again and changes only the key that
// changed, so one tab never undoes another's settings.

#include <string>

#include "platform/preference_store.h"

class LocalStorageStore final : public PreferenceStore {
public:
    static constexpr const char* kDefaultKey = "quorvane.preferences";

    explicit LocalStorageStore(std::string key = kDefaultKey);

    // True when the last write reached the storage.
    bool LastWriteSucceeded() const { return lastWriteOk_; }
    bool RecoveredFromDamage() const { return recovered_; }

protected:
    void KeyChanged(const std::string& key) override;
    void AllDeleted() override;

private:
    void Write(const std::map<std::string, Value>& values);

    std::string key_;
    bool lastWriteOk_ = true;
    bool recovered_ = false;
    bool warned_ = false;
};
