#pragma once
// Plays the running game scene through the engine's input and the game's own commands,
// the way a player would: taps and drags at screen positions, the stock, undo, hint.
// Works on whatever scene is loaded (the test table or the real content), through the
// managers' Instance().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/vec3.h"
#include "support/game/table_snapshot.h"

class CardBehaviour;

class GameDriver {
public:
    explicit GameDriver(Engine& engine, float frameTime = 1.0f / 60.0f)
        : engine_(engine), backend_(engine), frame_(frameTime) {}

    // ---- time; every frame may be checked by the callback
    void Frames(int n);
    bool RunUntil(bool (*done)(), float maxSeconds);
    std::function<void()> afterEachFrame;

    // ---- gestures at world positions
    Vec3 ToScreen(const Vec3& world) const;
    Vec3 GrabPoint(const CardBehaviour* card) const;
    void PressAt(const Vec3& world);
    void MoveTo(const Vec3& world);
    void Release();
    void Tap(const Vec3& world, int framesBetween = 1);
    // Drags from a point to another; the drag begins just past the threshold.
    void Drag(const Vec3& fromWorld, const Vec3& toWorld, int steps = 6);
    void TapCard(const CardBehaviour* card) { Tap(GrabPoint(card)); }
    // Drags the card so that its node ends at toWorld.
    void DragCard(const CardBehaviour* card, const Vec3& toWorld, int steps = 6);

    // ---- the game's commands (the buttons)
    void PressStock();
    void PressUndo();
    void PressHint();
    void ChooseMode(bool hard);
    // Waits for the mode choice, chooses, and waits until the deal is down and still.
    bool StartPlaying(bool hard);

    // ---- reading
    static bool IsPlaying();
    static bool IsOver();
    static bool IsWaitingForMode();
    static bool NothingFlies();
    static std::vector<CardBehaviour*> AllCards();

    // Follows the game's own hint until the game ends or maxActions pass: drags the hinted
    // card onto its destination, taps a hinted ace, moves a king to an empty pile where the
    // hint is silent, and otherwise turns the stock. Returns true when the game ended.
    bool PlayByHints(int maxActions);

    // One action of PlayByHints, once nothing flies. Where the hint is silent, a king that
    // can go to an empty pile goes there before the stock is turned, as a player sees it.
    enum class HintStep { Moved, TurnedStock, Ended, Stuck };
    HintStep FollowHint();
    // Drags the waste's top king, or a face-up king lying on other cards, onto the first
    // empty pile. False when there is no such king or no empty pile.
    bool MoveKingToEmptyPile();

private:
    HintStep Settled(HintStep step);

    Engine& engine_;
    HeadlessBackend backend_;  // frames run through the shared loop, as they ship
    float frame_;
    Vec3 pointer_;
};
