#pragma once
// The real game played with the keys on the headless backend: a GameSession, a press that
// runs one frame after it, and the KeyboardPlayer wired to both. Also the first tableau move
// the deal offers, as the keyboard reaches it.

#include <cstdint>

#include "cards/card_behaviour.h"
#include "content/scenes/game_session.h"
#include "platform/key_input.h"
#include "support/game/keyboard_player.h"
#include "table/playing_cards_manager.h"

struct KeyboardSession {
    explicit KeyboardSession(uint64_t seed, int width = 1280, int height = 800)
        : s({.width = width, .height = height, .seed = seed}) {
        player.press = [this](Key key) { Press(key); };
        player.settle = [this] { s.Settle(); };
    }
    void Press(Key key, bool shift = false) {
        KeyPress p;
        p.key = key;
        p.shift = shift;
        s.engine.Keys().Press(p);
        s.Frames(1);
    }
    GameSession s;
    KeyboardPlayer player;
};

// The first face-up tableau card (with what lies on it) that another tableau pile takes;
// depth counts the cards lying on it.
struct TableauMove {
    CardBehaviour* card = nullptr;
    int from = -1, to = -1, depth = 0;
};
inline TableauMove FindTableauMove() {
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    for (int k = 0; k < 7; ++k) {
        const auto& pile = *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        for (size_t j = 0; j < pile.size(); ++j) {
            if (!pile[j]->IsUnlocked()) continue;
            for (int t = 0; t < 7; ++t)
                if (t != k && pile[j]->CanPlaceOnTableau(static_cast<Enums::CardPlayingEnums>(t)))
                    return {pile[j], k, t, static_cast<int>(pile.size() - 1 - j)};
        }
    }
    return {};
}
