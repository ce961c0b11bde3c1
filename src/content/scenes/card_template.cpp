/*
 * Builds the card that the others are cloned from: a root with the controller, behaviour and lift,
 * and two child images that these reach through pointers. The order matters, as a component must
 * exist before another is given its pointer, and the shadow can take its place only once the lift
 * that holds the resting offset is there. Sizes and the shadow's tint are set here, but no
 * sprites.
 */
#include "content/scenes/card_template.h"

#include "cards/card_behaviour.h"
#include "content/components/card_lift.h"
#include "content/scenes/animations.h"
#include "content/scenes/table_geometry.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/image_view.h"

namespace content {

namespace {

// The shadow is the card's own silhouette, a little bigger, so its corners match the
// card in either theme.
constexpr float kShadowGrow = 0.03f;

SceneNode* BuildCard(SceneNode* parent) {
    SceneNode* card = SceneNode::Create("Card", parent);
    auto* animation = card->AddComponent<AnimationController>();
    auto* behaviour = card->AddComponent<CardBehaviour>();
    behaviour->size = {kCardWidth, kCardHeight, 0};

    SceneNode* shadow = SceneNode::Create("Shadow", card);
    auto* shadowImage = shadow->AddComponent<ImageView>();
    shadowImage->size = {kCardWidth + kShadowGrow, kCardHeight + kShadowGrow, 0};
    shadowImage->color = Color(0, 0, 0, 0.26f);

    // The shake looks this child up by the name "Face" to dim it, so the name must stay the same
    // in both places.
    SceneNode* face = SceneNode::Create("Face", card);
    auto* faceImage = face->AddComponent<ImageView>();
    faceImage->size = {kCardWidth, kCardHeight, 0};

    behaviour->cardUI.UICards = faceImage;
    behaviour->cardUI.UICardsParrent = shadowImage;
    behaviour->animation = animation;
    InstallCardShake(*animation, *card);

    auto* lift = card->AddComponent<CardLift>();
    lift->card = behaviour;
    lift->shadow = shadow;
    lift->shadowImage = shadowImage;
    shadow->SetLocalPosition(lift->restOffset);
    return card;
}

}  // namespace

NodeTemplate CardTemplate() { return NodeTemplate("Card", &BuildCard); }

}  // namespace content
