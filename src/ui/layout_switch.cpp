// The four table layouts: portrait or landscape, left or right hand. A switch only picks
// the layout root and the anchors; the piles are laid out again one frame later.

#include <vector>

#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_play.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {

void SetActive(const Ref<SceneNode>& node, bool active) {
    if (SceneNode* n = node.Get()) n->SetActive(active);
}

// A card in flight jumps to the end of its flight now, its landing included, so the
// re-layout starts from settled piles. A landing may send further cards off; they land too.
void LandCardsAtOnce(const std::vector<CardBehaviour*>& cards) {
    TweenSystem& tweens = Engine::Get().Tweens();
    // An upper bound on the passes, so landings that keep sending cards off cannot hold the loop
    // forever. Normally it ends sooner, after the first pass in which no card had a tween to
    // finish.
    const int maxPasses = Contains::NumberCards + 1;
    for (int pass = 0; pass < maxPasses; ++pass) {
        bool landedAny = false;
        for (CardBehaviour* card : cards) {
            SceneNode* node = card ? card->Node() : nullptr;
            // Kill with true completes the tween instead of dropping it, and its count tells
            // whether this card was moving. One hit asks for another pass, since a landing may
            // have started a flight on a card this pass had already gone by.
            if (node && tweens.Kill(node, true) > 0) landedAny = true;
        }
        if (!landedAny) break;
    }
}

// One layout's update method for each of the three pile managers. Keeping them together in a
// constant means a layout cannot be chosen for one manager and forgotten for another.
struct PileSwitch {
    void (PlayingCardsManager::*tableau)();
    void (ResultCardsManager::*foundations)();
    void (HidenCardsManager::*stock)();
};

void SwitchPiles(const PileSwitch& use) {
    // Each manager is looked up separately, so a missing one does not keep the others from
    // switching.
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) (tableau->*use.tableau)();
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) (foundations->*use.foundations)();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) (stock->*use.stock)();
}

constexpr PileSwitch kPortraitLeft{&PlayingCardsManager::UpdatePortraitLeft, &ResultCardsManager::UpdatePortraitOnLeft,
                                   &HidenCardsManager::UpdatePortraitOnLeft};
constexpr PileSwitch kPortraitRight{&PlayingCardsManager::UpdatePortraitRight,
                                    &ResultCardsManager::UpdatePortraitOnRight,
                                    &HidenCardsManager::UpdatePortraitOnRight};
constexpr PileSwitch kLandscapeLeft{&PlayingCardsManager::UpdateLandscapeLeft,
                                    &ResultCardsManager::UpdateLandscapeOnLeft,
                                    &HidenCardsManager::UpdateLandscapeOnLeft};
constexpr PileSwitch kLandscapeRight{&PlayingCardsManager::UpdateLandscapeRight,
                                     &ResultCardsManager::UpdateLandscapeOnRight,
                                     &HidenCardsManager::UpdateLandscapeOnRight};

}  // namespace

void GamePlay::UpdatePortrait() {
    // Routines pause before any card is landed and stay paused until ResortCards resumes them, so
    // they do not run against half-switched piles.
    GetEngine().Routines().PauseAll();
    // The list is copied because a landing runs game code: should that change cardGet, the loop
    // over the copy stays valid.
    LandCardsAtOnce(std::vector<CardBehaviour*>(cardGet));

    if (Contains::IsRightHanded()) {
        // All four roots are set each time, not just the one being left, so exactly one is active
        // whichever layout came before.
        SetActive(PortraitLeftTransform, false);
        SetActive(PortraitRightTransform, true);
        SetActive(LandscapeLeftTransform, false);
        SetActive(LandscapeRightTransform, false);
        SwitchPiles(kPortraitRight);
    } else {
        SetActive(PortraitLeftTransform, true);
        SetActive(PortraitRightTransform, false);
        SetActive(LandscapeLeftTransform, false);
        SetActive(LandscapeRightTransform, false);
        SwitchPiles(kPortraitLeft);
    }

    // Several switches within one frame end in one re-layout.
    CancelInvoke("ResortCards");
    Invoke("ResortCards", GetEngine().Time().deltaTime, [this] { ResortCards(); });
}

// Takes the same steps in the same order as UpdatePortrait: pause, land the cards, pick the root,
// switch the piles, then ask for the re-layout.
void GamePlay::UpdateLandscape() {
    GetEngine().Routines().PauseAll();
    LandCardsAtOnce(std::vector<CardBehaviour*>(cardGet));

    const bool right = Contains::IsRightHanded();
    SetActive(PortraitLeftTransform, false);
    SetActive(PortraitRightTransform, false);
    if (right) {
        SetActive(LandscapeLeftTransform, false);
        SetActive(LandscapeRightTransform, true);
        SwitchPiles(kLandscapeRight);
    } else {
        SetActive(LandscapeLeftTransform, true);
        SetActive(LandscapeRightTransform, false);
        SwitchPiles(kLandscapeLeft);
    }

    // The name is shared with UpdatePortrait, so turning the screen there and back before the call
    // runs leaves a single ResortCards, which sorts for the layout chosen last.
    CancelInvoke("ResortCards");
    Invoke("ResortCards", GetEngine().Time().deltaTime, [this] { ResortCards(); });
}

void GamePlay::ResortCards() {
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance()) tableau->SortCards();
    if (ResultCardsManager* foundations = ResultCardsManager::Instance()) foundations->SortCards();
    if (HidenCardsManager* stock = HidenCardsManager::Instance()) stock->RefreshCards();
    // The hint's places belong to the old layout.
    DisableHintGame();
    // Comes last, once the piles are in place, and answers the PauseAll of both switches.
    // Cancelling a pending ResortCards without asking for a new one would leave the routines
    // paused.
    GetEngine().Routines().ResumeAll();
}
