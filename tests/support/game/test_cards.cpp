/*
 * Builds the card styles and node templates that tests use in place of real assets. MakeStyle
 * creates the sprites and faces inside a StyleStore, which owns them while its style only points
 * at them. TestStyle keeps both stores in a static, so those pointers last for the whole program.
 */
#include "support/game/test_cards.h"

#include <array>
#include <memory>

#include "cards/card_behaviour.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"

namespace testing_support {
namespace {
constexpr Enums::CardType kSuits[] = {Enums::CardType::Club, Enums::CardType::Heart, Enums::CardType::Diamond,
                                      Enums::CardType::Spade};

// The unique_ptrs keep each sprite and face at a fixed address, so the pointers in style survive
// growing vectors and a move of the whole store.
struct StyleStore {
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<CardDataProperties>> faces;
    CardStyle style;
};

StyleStore MakeStyle(int id) {
    StyleStore s;
    const std::string prefix = id == 0 ? "Default/" : "Candy/";
    s.style.Id = id;
    for (Enums::CardType suit : kSuits) {
        // The loops fix the order of cardsData: suit index * 13 + rank - 1, so the 7 of hearts is
        // at 13 + 6 = 19.
        for (int rank = 1; rank <= 13; ++rank) {
            auto sprite = std::make_unique<Sprite>();
            sprite->name = prefix + CardName(suit, rank);
            auto face = std::make_unique<CardDataProperties>();
            face->cardType = suit;
            face->cardValue = static_cast<Enums::CardVariables>(rank);
            face->CardSprite = sprite.get();
            s.style.cardsData.push_back(face.get());
            s.sprites.push_back(std::move(sprite));
            s.faces.push_back(std::move(face));
        }
    }
    auto back = std::make_unique<Sprite>();
    back->name = prefix + "back";
    s.style.DefaultCards = back.get();
    s.sprites.push_back(std::move(back));
    return s;
}

SceneNode* BuildCard(SceneNode* parent) {
    SceneNode* node = SceneNode::Create("Card", parent);
    auto* shadow = node->AddComponent<ImageView>();
    shadow->size = {1.4f, 1.96f, 0};
    SceneNode* faceNode = SceneNode::Create("Face", node);
    auto* face = faceNode->AddComponent<ImageView>();
    face->size = {1.4f, 1.96f, 0};
    auto* animation = node->AddComponent<AnimationController>();
    auto* card = node->AddComponent<CardBehaviour>();
    card->cardUI.UICards = face;
    card->cardUI.UICardsParrent = shadow;
    card->animation = animation;
    return node;
}
}  // namespace

// Both styles are built on the first call. An id other than 1 gives style 0.
const CardStyle& TestStyle(int id) {
    static std::array<StyleStore, 2> styles = {MakeStyle(0), MakeStyle(1)};
    return styles[id == 1 ? 1 : 0].style;
}

NodeTemplate TestCardTemplate() { return NodeTemplate("Card", BuildCard); }

NodeTemplate BrokenCardTemplate() {
    return NodeTemplate("NotACard", [](SceneNode* parent) { return SceneNode::Create("NotACard", parent); });
}

}  // namespace testing_support
