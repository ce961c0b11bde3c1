// The saved game in localStorage, through a storage of several tabs that can refuse or fill.
#include "backends/web/local_storage_documents.h"

#include <gtest/gtest.h>

#include "tab_storage.h"

namespace {
constexpr const char* kGame = "saved-game.json";
// The key that KeyOf gives for kGame, spelled out so that tests can plant or inspect entries in
// origin.values without going through the store.
constexpr const char* kKey = "quorvane.saved-game";
}  // namespace

TEST(LocalStorageDocuments, KeysAreThePrefixAndTheNameWithoutItsExtension) {
    TabStorage origin;
    const LocalStorageDocumentStore store(Share(origin.Open()));
    EXPECT_EQ(store.KeyOf("saved-game.json"), "quorvane.saved-game");
    EXPECT_EQ(store.KeyOf("saved-deal"), "quorvane.saved-deal");
    // A leading dot does not begin an extension, so the whole name stays and the key has two dots,
    // one from the prefix and one from the name.
    EXPECT_EQ(store.KeyOf(".json"), "quorvane..json");
}

TEST(LocalStorageDocuments, ADocumentIsReadBackWholeAndRemoved) {
    TabStorage origin;
    LocalStorageDocumentStore store(Share(origin.Open()));
    EXPECT_EQ(store.Read(kGame).status, DocumentRead::Status::Missing);
    ASSERT_TRUE(store.Write(kGame, "{\"version\": 1}"));
    // Looking into the origin itself shows that the text is stored unchanged under the expected
    // key, which a read through the same store could not prove.
    EXPECT_EQ(origin.values[kKey], "{\"version\": 1}");
    const DocumentRead read = store.Read(kGame);
    EXPECT_EQ(read.status, DocumentRead::Status::Read);
    EXPECT_EQ(read.text, "{\"version\": 1}");
    store.Remove(kGame);
    EXPECT_EQ(store.Read(kGame).status, DocumentRead::Status::Missing);
}

TEST(LocalStorageDocuments, ATooLargeDocumentIsUnreadableAndNeverWritten) {
    TabStorage origin;
    LocalStorageDocumentStore store(Share(origin.Open()));
    const std::string big(DocumentStore::kMaxBytes + 1, 'x');
    // Planted directly because Write refuses this size. One byte over kMaxBytes is the smallest
    // text that must fail, both when read and when written.
    origin.values[kKey] = big;
    EXPECT_EQ(store.Read(kGame).status, DocumentRead::Status::Unreadable);
    EXPECT_FALSE(store.Write(kGame, big));
    EXPECT_EQ(origin.values[kKey].size(), big.size());
}

TEST(LocalStorageDocuments, ADamagedDocumentIsSetAsideReplacingTheLastOne) {
    TabStorage origin;
    LocalStorageDocumentStore store(Share(origin.Open()));
    // The second round finds the damaged key already holding "{first" and must replace it, so at
    // most one damaged copy takes up room.
    for (const char* text : {"{first", "{second"}) {
        origin.values[kKey] = text;
        EXPECT_EQ(store.SetAside(kGame), "quorvane.saved-game.damaged");
        EXPECT_EQ(origin.values.count(kKey), 0u);
        EXPECT_EQ(origin.values["quorvane.saved-game.damaged"], text);
    }
}

// The saved entry takes 119 bytes, 19 for its key and 100 for its text. Writing "other" beside it
// would pass the quota of 150. The set-aside entry needs 127 bytes, which fits only once the old
// one is gone; both together would need 246. The move therefore has to free the old entry before
// it writes the new one.
TEST(LocalStorageDocuments, AFullStorageSetsTheDocumentAsideByFreeingItsOwnRoom) {
    TabStorage origin;
    origin.values[kKey] = std::string(100, 'x');
    origin.quotaBytes = 150;
    LocalStorageDocumentStore store(Share(origin.Open()));
    EXPECT_FALSE(store.Write("other", std::string(100, 'y')));
    EXPECT_EQ(store.SetAside(kGame), "quorvane.saved-game.damaged");
    EXPECT_EQ(origin.values.count(kKey), 0u);
}

TEST(LocalStorageDocuments, ARefusedWriteChangesNothingAndTheGameGoesOn) {
    TabStorage origin;
    LocalStorageDocumentStore store(Share(origin.Open()));
    ASSERT_TRUE(store.Write(kGame, "old"));
    // The key has 19 characters, so the quota becomes 22 bytes. Replacing "old" with "newer" would
    // need 24 and is refused.
    origin.quotaBytes = origin.values.begin()->first.size() + 3;  // "old" fits, more does not
    EXPECT_FALSE(store.Write(kGame, "newer"));
    EXPECT_FALSE(store.Write(kGame, "newer still"));  // warned once; still refused
    EXPECT_EQ(store.Read(kGame).text, "old");
    // With the quota lifted the same store writes again, so earlier refusals must not make it give
    // up for good.
    origin.quotaBytes = static_cast<size_t>(-1);
    EXPECT_TRUE(store.Write(kGame, "newer"));

    origin.refused = true;  // storage disabled: reads as missing, refuses, never throws
    EXPECT_EQ(store.Read(kGame).status, DocumentRead::Status::Missing);
    EXPECT_FALSE(store.Write(kGame, "x"));
    store.Remove(kGame);
    // An empty name tells the caller that nothing was set aside.
    EXPECT_EQ(store.SetAside(kGame), "");
}

// Both stores use one origin under the same key. Store a must return b's text, so a document is
// read from storage each time and not from what a last wrote.
TEST(LocalStorageDocuments, TwoTabsLeaveTheLastWholeTextWritten) {
    TabStorage origin;
    LocalStorageDocumentStore a(Share(origin.Open())), b(Share(origin.Open()));
    ASSERT_TRUE(a.Write(kGame, "table of a"));
    ASSERT_TRUE(b.Write(kGame, "table of b"));
    EXPECT_EQ(a.Read(kGame).text, "table of b");
}
