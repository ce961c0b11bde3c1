#pragma once
// GamePlay: the conductor of the game scene: the start of a game and its opening
// sequence, the face-down list, hints, the end of the game, the layouts, the themes and
// the blur. Its operations are spread over files by subject:
//   play/game_play.cpp     the game start, the deal, the face-down list, the landing
//                          of cards still in flight
//   play/deal_choice.cpp   the shuffle of a deal number, and the winnable deal
//   play/hints.cpp         ShowHintGame, DisableHintGame
//   play/game_end.cpp      the win and lose checks and sequences
//   ui/layout_switch.cpp   UpdatePortrait, UpdateLandscape, ResortCards
//   ui/themes.cpp          ChangeStyleCards
//   ui/blur.cpp            EnableBlur, DisableBlur

#include <vector>

#include "cards/card_behaviour.h"
#include "core/enums.h"
#include "core/singleton.h"
#include "platform/timed_routine.h"
#include "platform/ui/blur_effect.h"

class SceneNode;

class GamePlay : public Singleton<GamePlay> {
public:
    Ref<BlurEffect> blur;
    std::vector<RoutineHandle> handle;
    std::vector<CardBehaviour*> cardGet;
    std::vector<CardBehaviour*> CardLocked;
    std::vector<CardBehaviour*> hintCards;
    RoutineHandle winingHandle;
    RoutineHandle lostHandle;
    bool IsShowHint = false;
    bool IsResumedGame = false;  // this game was restored from the last run, not dealt
    bool IsDealAsked = false;    // this deal is the one the player asked for (--seed, a link)
    Enums::Themes GameThemes = Enums::Themes::Default;
    Ref<SceneNode> LandscapeRightTransform;
    Ref<SceneNode> LandscapeLeftTransform;
    Ref<SceneNode> PortraitLeftTransform;
    Ref<SceneNode> PortraitRightTransform;

    // ---- the game start and the deal
    void Start() override;
    // The HUD shows the number of the deal on the table.
    void ShowDealNumber();
    TimedRoutine PrepareInitGame();
    TimedRoutine Introdution();
    TimedRoutine DistributeTheCards();
    TimedRoutine StartTheGame();
    TimedRoutine ResumeTheGame();  // a restored game: straight to StartTheGame
    void InstatiateTheCard(Enums::CardPlayingEnums holder, CardBehaviour* cardFound, SceneNode* transformGet,
                           int increase, int indexCardUnlock);
    void StopAllRoutines();
    // The cards of the pool, shuffled by the engine's random source, face down in the
    // stock: after Rng().Seed(N), the deal numbered N.
    void ShuffleIntoStock();
    // Deals the deal numbered `deal` instead of the one in the stock (before the deal only).
    void DealSeed(uint64_t deal);
    // With "Winnable deals only" on: swaps the stock for a deal shown winnable in the chosen
    // mode, if one is ready; false when none is.
    bool TakeWinnableDeal();
    // Waits a little for one when none was ready, then deals the shuffled one unproven.
    TimedRoutine DealWinnable();
    bool WantsWinnableDeal() const;
    void UpdatedLockedCard(CardBehaviour* card);
    void UpdateUnlockedCard(CardBehaviour* card);
    // Lands every card of cardGet still in flight now (their landing steps run), and runs
    // a re-layout still due after a layout switch, so that a new action never interleaves
    // with a landing or a re-layout that is still due.
    void LandFlyingCards();

    // ---- hints
    void ShowHintGame();
    void DisableHintGame();

    // ---- the end of the game
    void DoCheckWiningCondition();
    void CheckIsConditionLose();
    bool IsUnlockedAllCards() const;
    bool IsCanotMove();
    TimedRoutine DoWining();
    TimedRoutine DoLose();

    // ---- layouts
    void UpdatePortrait();
    void UpdateLandscape();
    void ResortCards();

    // ---- themes and blur
    void ChangeStyleCards(Enums::Themes cardStyle);
    void EnableBlur();
    void DisableBlur();
};
