/*
 * Writes the score or move count into Contains first, then gives the HUD the value read back from
 * there, so a clamped score shows as stored; without a HUD the value still changes.
 */
#include "play/game_counters.h"

#include "core/contains.h"
#include "table/helper.h"
#include "ui/hud_system.h"

namespace GameCounters {

void AddScore(int points) {
    Helper::UpdateScore(points);
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateScore(Contains::Score);
}

void SetScore(int score) {
    Contains::Score = score;
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateScore(Contains::Score);
}

void CountMove() { SetMoves(Contains::Moves() + 1); }

void SetMoves(int moves) {
    Contains::SetMoves(moves);
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateMove(Contains::Moves());
}

}  // namespace GameCounters
