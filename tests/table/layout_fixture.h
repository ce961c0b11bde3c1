#pragma once
// A bare table for the layout helpers: an engine, one anchor (and a second parent) at
// known places, and card objects that are a node with a CardBehaviour, nothing else.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_behaviour.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_node.h"

class LayoutFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A z away from 0, so a lost z shows.
    static inline const Vec3 kAnchorAt{2.0f, 3.0f, 5.0f};

    void SetUp() override {
        table = SceneNode::Create("Table");
        anchor = SceneNode::Create("Anchor", table);
        anchor->SetLocalPosition(kAnchorAt);
        elsewhere = SceneNode::Create("Elsewhere", table);
        elsewhere->SetLocalPosition({-4.0f, -1.0f, 0.0f});
        elsewhere->SetLocalScale({2.0f, 2.0f, 1.0f});
    }

    // A card hanging under `parent` (elsewhere by default), face up or down.
    CardBehaviour* MakeCard(bool faceUp, SceneNode* parent = nullptr) {
        SceneNode* node = SceneNode::Create("Card" + std::to_string(cards.size()), parent ? parent : elsewhere);
        auto* card = node->AddComponent<CardBehaviour>();
        card->properties->IsCardUnlocked = faceUp;
        cards.push_back(card);
        return card;
    }

    // "ddUU": face down, face down, face up, face up; bottom first.
    std::vector<CardBehaviour*> MakePile(const std::string& faces, SceneNode* parent = nullptr) {
        std::vector<CardBehaviour*> pile;
        for (char f : faces) pile.push_back(MakeCard(f == 'U', parent));
        return pile;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    Log::Capture log;
    Log::PrintLevelScope quiet{LogLevel::Error};
    Engine engine;
    SceneNode* table = nullptr;
    SceneNode* anchor = nullptr;
    SceneNode* elsewhere = nullptr;
    std::vector<CardBehaviour*> cards;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
