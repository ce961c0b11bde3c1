// The deal's number kept beside the browser's saved game, and the deal a page starts with.
#include "app/web/saved_deal.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* kGame = "saved-game.json";

struct Documents {
    MemoryDocumentStore* memory;
    SavedDealDocuments store;
    Documents() : Documents(std::make_unique<MemoryDocumentStore>()) {}
    explicit Documents(std::unique_ptr<MemoryDocumentStore> inner) : memory(inner.get()), store(std::move(inner), kGame) {}
};
}  // namespace

TEST(SavedDeal, TheDealIsKeptWithTheSavedGameAndGoesWithIt) {
    Documents d;
    d.store.SetDeal(158);
    EXPECT_FALSE(d.store.HasGame());
    ASSERT_TRUE(d.store.Write(kGame, "{}"));
    EXPECT_TRUE(d.store.HasGame());
    EXPECT_EQ(d.store.StoredDeal(), 158u);
    d.store.Remove(kGame);
    EXPECT_EQ(d.store.StoredDeal(), std::nullopt);

    ASSERT_TRUE(d.store.Write(kGame, "{}"));
    d.store.SetAside(kGame);
    EXPECT_EQ(d.store.StoredDeal(), std::nullopt);
    EXPECT_FALSE(d.store.HasGame());
}

TEST(SavedDeal, OtherDocumentsLeaveTheDealAlone) {
    Documents d;
    d.store.SetDeal(7);
    ASSERT_TRUE(d.store.Write(kGame, "{}"));
    d.store.SetDeal(8);
    ASSERT_TRUE(d.store.Write("other", "x"));
    d.store.Remove("other");
    EXPECT_EQ(d.store.StoredDeal(), 7u);
}

TEST(SavedDeal, AStoredNumberThatIsNoDealReadsAsNone) {
    for (const char* text : {"", "0", "abc", "1000000000", "-3", "12 "}) {
        Documents d;
        d.memory->texts_[SavedDealDocuments::kDealName] = text;
        EXPECT_EQ(d.store.StoredDeal(), std::nullopt) << text;
    }
}

TEST(SavedDeal, APageStartsWithTheSavedGamesDealUnlessALinkAsksForAnother) {
    struct Case {
        std::optional<uint64_t> linked;
        bool haveSaved;
        std::optional<uint64_t> savedDeal;
        uint64_t deal;
        bool forget;
    } cases[] = {
        {std::nullopt, false, std::nullopt, 99, false},  // nothing: a random deal
        {5, false, std::nullopt, 5, false},              // a link
        {5, false, 7, 5, false},                         // a number left without its game
        {std::nullopt, true, 7, 7, false},               // the saved game goes on under its number
        {7, true, 7, 7, false},                          // a reload
        {5, true, 7, 5, true},                           // a link to another deal
        {5, true, std::nullopt, 5, false},               // a saved game of an unknown deal goes on
        {std::nullopt, true, std::nullopt, 99, false},
    };
    for (const Case& c : cases) {
        const StartingDeal start = ChooseStartingDeal(c.linked, c.haveSaved, c.savedDeal, 99);
        EXPECT_EQ(start.deal, c.deal);
        EXPECT_EQ(start.forgetSaved, c.forget);
    }
}
