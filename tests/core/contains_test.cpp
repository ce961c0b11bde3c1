/*
 * Checks how Contains turns stored preferences into settings and records, and back. Some tests put
 * raw values under a key and read them through Contains; others write through Contains and look at
 * the raw key, so key names, value types and the fallback for bad data are all pinned down. The
 * Contains calls take no store argument, yet they act on the store of the fixture's engine, which
 * is why both sides see the same values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/contains.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

namespace {
// GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// store. The engine must stay declared before the reference, whose initialiser calls it. State
// that Contains holds statically outlives the fixture, hence the reset before each test.
struct ContainsTest : ::testing::Test {
    Engine engine;
    PreferenceStore& store = engine.Preferences();
    void SetUp() override { Contains::ResetRunState(); }
};

TEST_F(ContainsTest, AnEmptyStoreGivesEveryDefault) {
    EXPECT_EQ(Contains::CurrentStyle(), Enums::Themes::Default);
    EXPECT_FALSE(Contains::IsRightHanded());
    EXPECT_EQ(Contains::BestScoreOnEasy(), 0);
    EXPECT_EQ(Contains::BestScoreOnHard(), 0);
    EXPECT_EQ(Contains::BestMovesOnEasy(), 0);
    EXPECT_EQ(Contains::BestMoveOnHard(), 0);
    EXPECT_EQ(Contains::BestTimeOnEasy(), 0.0f);
    EXPECT_EQ(Contains::BestTimeOnHard(), 0.0f);
    EXPECT_EQ(Contains::TotalTimeOnEasy(), 0.0f);
    EXPECT_EQ(Contains::TotalTimeOnHard(), 0.0f);
}

// A stored text other than the exact word gives Candy, even an empty one. That differs from a
// missing key, which gives Default.
TEST_F(ContainsTest, StyleReadsDefaultOnlyForTheExactStringDefault) {
    const std::pair<const char*, Enums::Themes> cases[] = {
        {"Default", Enums::Themes::Default}, {"Candy", Enums::Themes::Candy},  {"default", Enums::Themes::Candy},
        {"", Enums::Themes::Candy},          {"DEFAULT", Enums::Themes::Candy}, {"Default ", Enums::Themes::Candy}};
    for (auto& [stored, expected] : cases) {
        store.SetString("Style", stored);
        EXPECT_EQ(Contains::CurrentStyle(), expected) << '"' << stored << '"';
    }
}

// The int is not turned into text: if it were, it would be one more unknown name and read as
// Candy.
TEST_F(ContainsTest, StyleStoredAsAnotherTypeReadsAsMissing) {
    store.SetInt("Style", 1);
    EXPECT_EQ(Contains::CurrentStyle(), Enums::Themes::Default);
}

TEST_F(ContainsTest, WritingAStyleStoresItsNameAndAnUnknownValueStoresNothing) {
    Contains::SetCurrentStyle(Enums::Themes::Candy);
    EXPECT_EQ(store.GetString("Style"), "Candy");
    Contains::SetCurrentStyle(Enums::Themes::Default);
    EXPECT_EQ(store.GetString("Style"), "Default");
    // A value outside the two styles must leave the previous text in place.
    Contains::SetCurrentStyle(static_cast<Enums::Themes>(2));
    EXPECT_EQ(store.GetString("Style"), "Default");
}

TEST_F(ContainsTest, RightHandedOnlyForExactlyOne) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto& [stored, expected] : cases) {
        store.SetInt("RightHanded", stored);
        EXPECT_EQ(Contains::IsRightHanded(), expected) << stored;
    }
    // The loop left -1 behind, so only a conversion of the float to 1 could turn this on.
    store.SetFloat("RightHanded", 1.0f);
    EXPECT_FALSE(Contains::IsRightHanded()) << "a float where an int is expected reads as missing";
    Contains::SetIsRightHanded(true);
    EXPECT_EQ(store.GetInt("RightHanded"), 1);
    Contains::SetIsRightHanded(false);
    EXPECT_EQ(store.GetInt("RightHanded"), 0);
}

TEST_F(ContainsTest, OnOffSwitchesAreOnOnlyForExactlyOneAndReadBackWhatWasStored) {
    // Function pointers let the same checks run against each key with its own getter and setter.
    struct Switch {
        const char* key;
        bool (*get)();
        void (*set)(bool);
    };
    const Switch switches[] = {{"FourColourSuits", &Contains::IsFourColourSuits, &Contains::SetIsFourColourSuits},
                               {"LargeIndices", &Contains::IsLargeIndices, &Contains::SetIsLargeIndices},
                               {"ReducedMotion", &Contains::IsReducedMotion, &Contains::SetIsReducedMotion},
                               {"WinnableDealsOnly", &Contains::IsWinnableDealsOnly, &Contains::SetIsWinnableDealsOnly}};
    for (const Switch& s : switches) {
        EXPECT_FALSE(s.get()) << s.key << " is off in an empty store";
        const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
        for (auto& [stored, expected] : cases) {
            store.SetInt(s.key, stored);
            EXPECT_EQ(s.get(), expected) << s.key << " = " << stored;
        }
        // The last int stored was -1; parsing this text as a number would switch it on.
        store.SetString(s.key, "1");
        EXPECT_FALSE(s.get()) << s.key << ": a string where an int is expected reads as off";
        s.set(true);
        EXPECT_EQ(store.GetInt(s.key), 1);
        EXPECT_TRUE(s.get());
        s.set(false);
        EXPECT_EQ(store.GetInt(s.key), 0);
        EXPECT_FALSE(s.get());
    }
    // The loop left all four switches off, so one that reads on here would be sharing this key.
    Contains::SetIsFourColourSuits(true);
    EXPECT_FALSE(Contains::IsLargeIndices()) << "each switch has a key of its own";
    EXPECT_FALSE(Contains::IsReducedMotion());
    EXPECT_FALSE(Contains::IsWinnableDealsOnly());
}

// The text is split at spaces, and each piece is taken whole or dropped without ending the read,
// so "8 junk 9" still yields 9. Order is kept, and reading stops at three deals. Numbers run from
// 1 to 999999999.
TEST_F(ContainsTest, WinnableDealsReadOnlyWholeDealNumbersInRange) {
    struct Case {
        const char* stored;
        std::vector<uint64_t> read;
    };
    const Case cases[] = {
        {"", {}},
        {"7", {7}},
        {"  12   345 999999999 ", {12, 345, 999999999}},
        {"0 1000000000 -5 +5 5x 0x1F 3.0 ", {}},  // out of range, signs, other characters
        {"8 junk 9", {8, 9}},
        {"4 4 5", {4, 5}},  // a deal once
        {"1 2 3 4 5", {1, 2, 3}},  // no more than are kept
        {"00000000000000000007", {}},  // longer than any deal number
    };
    for (const Case& c : cases) {
        store.SetString("WinnableEasy", c.stored);
        EXPECT_EQ(Contains::WinnableDeals(Enums::ModeGame::Easy), c.read) << '"' << c.stored << '"';
    }
    // Text is expected here, so the 5 is not taken as deal 5. The mode None has no list and reads
    // as empty.
    store.SetInt("WinnableHard", 5);
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Hard).empty()) << "an int where a text is expected";
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::None).empty());
}

TEST_F(ContainsTest, WinnableDealsAreWrittenPerModeAndReadBack) {
    // Dropped numbers take up no place: 0 and the one past the maximum go, 42, 7 and 9 fill the
    // three places, and 11 is left over. Cutting to three before filtering would keep only 42 and
    // 7.
    Contains::SetWinnableDeals(Enums::ModeGame::Hard, {42, 0, 7, Contains::MaxDeal + 1, 9, 11});
    EXPECT_EQ(store.GetString("WinnableHard"), "42 7 9");
    EXPECT_EQ(Contains::WinnableDeals(Enums::ModeGame::Hard), (std::vector<uint64_t>{42, 7, 9}));
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Easy).empty());
    Contains::SetWinnableDeals(Enums::ModeGame::Hard, {});
    EXPECT_TRUE(Contains::WinnableDeals(Enums::ModeGame::Hard).empty());
    Contains::SetWinnableDeals(Enums::ModeGame::None, {5});
    // Nothing in this test wrote the Easy key, and reading it above must not have created it.
    EXPECT_FALSE(store.HasKey("WinnableEasy")) << "no mode, nothing stored";
    EXPECT_EQ(store.GetString("WinnableHard"), "");
}

// Out-of-range counts are pulled to the nearest end, 0 or 99999, rather than rejected or wrapped.
TEST_F(ContainsTest, MovesAreClampedToTheCountRange) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {42, 42}, {99999, 99999}, {100000, 99999}};
    for (auto& [set, stored] : cases) {
        Contains::SetMoves(set);
        EXPECT_EQ(Contains::Moves(), stored) << set;
    }
}

// The Hard key says "Move" and the Easy one "Moves". Making them uniform would orphan records
// already stored. 1.25 is exact in binary, so plain equality is enough for the float.
TEST_F(ContainsTest, BestAndTotalKeysKeepTheirNamesAndValues) {
    Contains::SetBestMoveOnHard(12);
    Contains::SetBestMovesOnEasy(34);
    Contains::SetBestTimeOnHard(1.25f);
    EXPECT_EQ(store.GetInt("BestMoveOnHard"), 12);
    EXPECT_EQ(store.GetInt("BestMovesOnEasy"), 34);
    EXPECT_EQ(store.GetFloat("BestTimeOnHard"), 1.25f);
    EXPECT_EQ(Contains::BestMoveOnHard(), 12);
}

// The halves fix the full offsets at 1.5 and 2.
TEST_F(ContainsTest, ConstantsHaveTheGameValues) {
    EXPECT_STREQ(Contains::GamePlayScene, "PlayingScreen");
    EXPECT_EQ(Contains::NumberCards, 52);
    EXPECT_FLOAT_EQ(Contains::OffSetWidthCard / 2, 0.75f);
    EXPECT_FLOAT_EQ(Contains::OffSetHeightCard / 2, 1.0f);
    EXPECT_EQ(Contains::ScoreMoveCards, 5);
    EXPECT_EQ(Contains::ScoreResultCards, 10);
}
}  // namespace
