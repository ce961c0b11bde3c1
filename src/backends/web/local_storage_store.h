#pragma once
// LocalStorageStore: the preferences kept in the page's localStorage, one entry holding the
// same text a preferences file holds (FilePreferenceStore's reader and writer). A damaged
// or foreign entry reads as empty, is kept aside under another key, and the game goes on;
// a full or refused storage (private browsing, a quota) keeps the values in memory only.
//
// Two tabs share the entry: each write reads it again and changes only the key that
// changed, so one tab never undoes another's settings; and when another tab writes, this
// one takes up what it wrote at once, so a count one tab raised (games played) is raised
// again from there by the other, not from an old figure.

#include <memory>
#include <string>

#include "backends/web/key_value_storage.h"
#include "platform/preference_store.h"

class LocalStorageStore final : public PreferenceStore {
public:
    static constexpr const char* kDefaultKey = "quorvane.preferences";

    explicit LocalStorageStore(std::shared_ptr<KeyValueStorage> storage, std::string key = kDefaultKey);
    ~LocalStorageStore() override;

    // The key a damaged entry is kept under.
    std::string DamagedKey() const { return key_ + ".damaged"; }
    // True when the last write reached the storage.
    bool LastWriteSucceeded() const { return lastWriteOk_; }
    bool RecoveredFromDamage() const { return recovered_; }

protected:
    void KeyChanged(const std::string& key) override;
    void AllDeleted() override;

private:
    std::optional<std::map<std::string, Value>> ReadStored();
    void OtherTabChanged();
    void Write(const std::map<std::string, Value>& values);

    std::shared_ptr<KeyValueStorage> storage_;
    std::string key_;
    int watch_ = 0;
    bool lastWriteOk_ = true;
    bool recovered_ = false;
    bool warned_ = false;
};
