// The settings in localStorage, through a storage of several tabs that can refuse or fill.
#include "backends/web/local_storage_store.h"

#include <gtest/gtest.h>

#include "tab_storage.h"

namespace {
const std::string kKey = LocalStorageStore::kDefaultKey;
}

TEST(LocalStorageStore, KeepsItsValuesAcrossAReload) {
    TabStorage origin;
    TabStorage::Tab& tab = origin.Open();
    {
        // The inner scope ends the first store while its tab and the origin's values live on, as
        // they do over a reload. Share gives a pointer that does not own the tab, so the store's
        // end leaves the tab intact.
        LocalStorageStore store(Share(tab));
        store.SetInt("CurrentStyle", 1);
        store.SetString("Name", "x");
    }
    LocalStorageStore again(Share(tab));
    EXPECT_EQ(again.GetInt("CurrentStyle"), 1);
    EXPECT_EQ(again.GetString("Name"), "x");
    EXPECT_EQ(tab.Watching(), 1u) << "the first store stopped watching when it went";
}

TEST(LocalStorageStore, ADamagedOrForeignEntryIsKeptAsideAndReadsAsEmpty) {
    const std::string big(FilePreferenceStore::kMaxFileBytes + 1, ' ');
    // Four ways to be unusable: broken JSON, valid JSON that is an array, valid JSON that is a
    // string, and a text one byte over the size limit. Each must leave its own key and turn up
    // unchanged under DamagedKey.
    for (const std::string& text : {std::string("{not json"), std::string("[1, 2]"), std::string("\"text\""), big}) {
        TabStorage origin;
        origin.values[kKey] = text;
        LocalStorageStore store(Share(origin.Open()));
        EXPECT_TRUE(store.RecoveredFromDamage()) << text.substr(0, 20);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(origin.values.count(kKey), 0u);
        EXPECT_EQ(origin.values[store.DamagedKey()], text);
        store.SetInt("IsRightHanded", 0);
        EXPECT_EQ(origin.values.count(kKey), 1u) << "the next change writes a good entry";
    }
}

TEST(LocalStorageStore, ARefusedStorageKeepsTheValuesForThePage) {
    // Both kinds of refusal are covered: a disabled storage fails each call, while a full one
    // answers reads and refuses only the set. In either case the value must stay readable from the
    // store's memory.
    for (bool disabled : {true, false}) {
        TabStorage origin;
        if (disabled)
            origin.refused = true;
        else
            origin.quotaBytes = 10;  // full
        LocalStorageStore store(Share(origin.Open()));
        store.SetInt("CurrentStyle", 1);
        EXPECT_FALSE(store.LastWriteSucceeded());
        EXPECT_EQ(store.GetInt("CurrentStyle"), 1);
        EXPECT_TRUE(origin.values.empty());
    }
}

// Each tab writes a different setting under the same key. Store b must have taken up a's change
// before it writes, or its text would replace a's setting.
TEST(LocalStorageStore, TwoTabsKeepEachOthersSettings) {
    TabStorage origin;
    LocalStorageStore a(Share(origin.Open())), b(Share(origin.Open()));
    a.SetInt("CurrentStyle", 1);
    b.SetInt("IsRightHanded", 0);
    LocalStorageStore reloaded(Share(origin.Open()));
    EXPECT_EQ(reloaded.GetInt("CurrentStyle", -1), 1);
    // The fallback of -1 keeps a stored 0 apart from a setting that is missing.
    EXPECT_EQ(reloaded.GetInt("IsRightHanded", -1), 0);
}

TEST(LocalStorageStore, ACountRaisedInOneTabIsRaisedFromThereInTheOther) {
    // Each tab raises the count from what it holds: without taking up the other tab's
    // writes, the second raise would write 1 again and a game would be lost.
    TabStorage origin;
    LocalStorageStore a(Share(origin.Open())), b(Share(origin.Open()));
    // Store a writes 1, b sees it and writes 2, and a sees that and writes 3. The final count is
    // read by a new store, so it comes from the storage and not from the memory of a or b.
    a.SetInt("GamesPlayedOnEasy", a.GetInt("GamesPlayedOnEasy") + 1);
    EXPECT_EQ(b.GetInt("GamesPlayedOnEasy"), 1);
    b.SetInt("GamesPlayedOnEasy", b.GetInt("GamesPlayedOnEasy") + 1);
    a.SetInt("GamesPlayedOnEasy", a.GetInt("GamesPlayedOnEasy") + 1);
    EXPECT_EQ(LocalStorageStore(Share(origin.Open())).GetInt("GamesPlayedOnEasy"), 3);
}

TEST(LocalStorageStore, AnotherTabsDamagedWriteDoesNotEmptyThisOne) {
    TabStorage origin;
    TabStorage::Tab& other = origin.Open();
    LocalStorageStore store(Share(origin.Open()));
    store.SetInt("CurrentStyle", 1);
    // Set through a separate tab, because a tab's own writes are not reported to its own watchers
    // and the store would not hear of it.
    other.Set(kKey, "{not json");
    EXPECT_EQ(store.GetInt("CurrentStyle"), 1);
    // This write puts the values still held in memory over the damaged text, which is why a new
    // store finds CurrentStyle again.
    store.SetInt("IsRightHanded", 0);
    EXPECT_EQ(LocalStorageStore(Share(origin.Open())).GetInt("CurrentStyle"), 1);
}
