// The holder of moving cards: its conversions and the list of carried cards.

#include "table/helper_cards_manager.h"
#include "table/layout_fixture.h"

// Checks the manager that owns the holder of moving cards. Each test starts from a holder at (1,
// 2, 0) with scale 2, handed to a new manager through holderDefault, so a conversion that forgot
// the offset or the scale gives a wrong number. The base SetUp has to run first, because the
// holder is created under the fixture's table node.
class HelperCardsManagerTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        holder = SceneNode::Create("MovingCards", table);
        holder->SetLocalPosition({1.0f, 2.0f, 0.0f});
        holder->SetLocalScale({2.0f, 2.0f, 1.0f});
        manager = SceneNode::Create("HelperCardsManager")->AddComponent<HelperCardsManager>();
        manager->holderDefault = holder;
    }
    SceneNode* holder = nullptr;
    HelperCardsManager* manager = nullptr;
};

TEST_F(HelperCardsManagerTest, IsTheLiveInstanceAndHandsOutItsHolder) {
    EXPECT_EQ(HelperCardsManager::Instance(), manager);
    EXPECT_EQ(manager->GetTheTransformOfHolder(), holder);
}

// Local (1, 1) becomes 1 + 2 * 1 = 3 and 2 + 2 * 1 = 4 in the world. The second point has a
// negative and a fractional part and must survive the round trip.
TEST_F(HelperCardsManagerTest, ConvertsThroughTheHoldersSpaceBothWays) {
    ExpectNear(manager->GetWorldPosition({1.0f, 1.0f, 0}), {3.0f, 4.0f, 0});
    ExpectNear(manager->GetLocalPosition({3.0f, 4.0f, 0}), {1.0f, 1.0f, 0});
    const Vec3 p{-2.5f, 0.75f, 0};
    ExpectNear(manager->GetLocalPosition(manager->GetWorldPosition(p)), p);
}

TEST_F(HelperCardsManagerTest, WithoutAHolderAPointIsLeftAsItIs) {
    // The frame after Destroy lets the removal take effect; from then on the manager must hand out
    // null. Both conversions then return their input, where the holder's space would have given
    // (3, 4) and (0, -0.5).
    holder->Destroy();
    Frames(1);
    EXPECT_EQ(manager->GetTheTransformOfHolder(), nullptr);
    ExpectNear(manager->GetWorldPosition({1.0f, 1.0f, 0}), {1.0f, 1.0f, 0});
    ExpectNear(manager->GetLocalPosition({1.0f, 1.0f, 0}), {1.0f, 1.0f, 0});
}

TEST_F(HelperCardsManagerTest, TheCarriedCardsAreForgottenOnRefresh) {
    EXPECT_FALSE(manager->IsExistsAnyCardsInTheHolder());
    manager->cardsMemoryTemp = MakePile("UU");
    EXPECT_TRUE(manager->IsExistsAnyCardsInTheHolder());
    manager->RefreshTheMemory();
    EXPECT_FALSE(manager->IsExistsAnyCardsInTheHolder());
}
