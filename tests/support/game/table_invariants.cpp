#include "support/game/table_invariants.h"

#include <algorithm>
#include <map>
#include <set>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "support/game/test_cards.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {
std::string Name(const CardBehaviour* c) {
    if (!c || !c->GetDataCard()) return "??";
    return testing_support::CardName(c->GetDataCard()->cardType, c->GetDataCard()->GetCardValue());
}

bool IsRed(const CardBehaviour* c) {
    const auto t = c->GetDataCard()->cardType;
    return t == Enums::CardType::Heart || t == Enums::CardType::Diamond;
}

// A card carried along with another hangs under that card's node.
bool IsCarried(const CardBehaviour* c) {
    SceneNode* parent = c->Node()->Parent();
    return parent && parent->GetComponent<CardBehaviour>() != nullptr;
}

// A card rests when no tween moves it or an ancestor; then it must hang under its anchor.
bool Resting(const CardBehaviour* c) {
    TweenSystem& tweens = Engine::Get().Tweens();
    for (const SceneNode* n = c->Node(); n; n = n->Parent())
        if (tweens.HasTweens(n)) return false;
    return true;
}
}  // namespace

std::vector<std::string> CheckTableInvariants(const InvariantOptions& options) {
    std::vector<std::string> problems;
    auto* tableau = PlayingCardsManager::Instance();
    auto* foundations = ResultCardsManager::Instance();
    auto* stock = HidenCardsManager::Instance();
    auto* play = GamePlay::Instance();
    if (!tableau || !foundations || !stock || !play) return {"a pile manager or GamePlay is missing"};

    std::map<const CardBehaviour*, std::string> placeOf;
    int total = 0;
    auto record = [&](const std::vector<CardBehaviour*>& pile, const std::string& where) {
        for (const CardBehaviour* c : pile) {
            ++total;
            if (!c) {
                problems.push_back(where + " holds a null card");
                continue;
            }
            auto [it, fresh] = placeOf.emplace(c, where);
            if (!fresh) problems.push_back(Name(c) + " lies in " + it->second + " and in " + where);
        }
    };
    for (int k = 0; k < 7; ++k)
        record(*tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)), "tableau " + std::to_string(k + 1));
    for (int k = 0; k < 4; ++k)
        record(*foundations->Pile(static_cast<Enums::ResultManager>(k)), "foundation " + std::to_string(k + 1));
    record(stock->cardsUsingLock, "the stock");
    record(stock->cardUsingUnlock, "the waste");
    if (total != options.expectedCards)
        problems.push_back("the table holds " + std::to_string(total) + " cards, not " +
                           std::to_string(options.expectedCards));

    // Foundations: one suit each, from the ace up, face up, CardUse.
    for (int k = 0; k < 4; ++k) {
        const auto& pile = *foundations->Pile(static_cast<Enums::ResultManager>(k));
        for (size_t i = 0; i < pile.size(); ++i) {
            const CardBehaviour* c = pile[i];
            if (!c) continue;
            if (c->GetDataCard()->GetCardValue() != static_cast<int>(i) + 1 ||
                c->GetDataCard()->cardType != pile[0]->GetDataCard()->cardType)
                problems.push_back("foundation " + std::to_string(k + 1) + " has " + Name(c) + " at " + std::to_string(i));
            if (!c->IsUnlocked()) problems.push_back(Name(c) + " lies face down on a foundation");
            if (!c->IsCardUseForPlaying()) problems.push_back(Name(c) + " on a foundation is not CardUse");
        }
    }

    // Tableau: face down below face up; the face-up part a run; CardUse.
    for (int k = 0; k < 7; ++k) {
        const auto& pile = *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k));
        bool seenFaceUp = false;
        for (size_t i = 0; i < pile.size(); ++i) {
            const CardBehaviour* c = pile[i];
            if (!c) continue;
            if (!c->IsCardUseForPlaying()) problems.push_back(Name(c) + " on tableau " + std::to_string(k + 1) + " is not CardUse");
            if (c->IsUnlocked()) {
                // Cards carried by a flying card stay listed in the pile they left until it
                // lands (then they join its pile), so for that moment they lie on anything.
                if (seenFaceUp && options.checkRuns && !IsCarried(c) && !IsCarried(pile[i - 1])) {
                    const CardBehaviour* below = pile[i - 1];
                    if (below->GetDataCard()->GetCardValue() != c->GetDataCard()->GetCardValue() + 1 ||
                        IsRed(below) == IsRed(c))
                        problems.push_back(Name(c) + " lies on " + Name(below) + " in tableau " + std::to_string(k + 1));
                }
                seenFaceUp = true;
            } else if (seenFaceUp) {
                problems.push_back(Name(c) + " lies face down on a face-up card in tableau " + std::to_string(k + 1));
            }
        }
    }

    // The stock's cards become CardHint when play starts; until then (the deal) they are
    // still CardUse from the game start.
    GameManager* game = GameManager::Instance();
    const bool started = game && (game->stateGame == Enums::StateGame::Playing ||
                                  game->stateGame == Enums::StateGame::GameOver);
    for (const CardBehaviour* c : stock->cardsUsingLock) {
        if (c && c->IsUnlocked()) problems.push_back(Name(c) + " lies face up in the stock");
        if (c && started && c->IsCardUseForPlaying()) problems.push_back(Name(c) + " in the stock is not CardHint");
    }
    for (const CardBehaviour* c : stock->cardUsingUnlock) {
        if (c && !c->IsUnlocked()) problems.push_back(Name(c) + " lies face down on the waste");
        if (c && c->IsCardUseForPlaying()) problems.push_back(Name(c) + " on the waste is not CardHint");
    }

    // The face-down list: exactly the face-down cards on the table, each once.
    std::set<const CardBehaviour*> listed;
    for (const CardBehaviour* c : play->CardLocked)
        if (!listed.insert(c).second) problems.push_back(Name(c) + " is listed face down twice");
    for (auto& [card, where] : placeOf) {
        const bool isListed = listed.count(card) > 0;
        if (card->IsUnlocked() == isListed)
            problems.push_back(Name(card) + (isListed ? " is listed face down but lies face up" : " lies face down but is not listed"));
    }
    for (const CardBehaviour* c : listed)
        if (!placeOf.count(c)) problems.push_back(Name(c) + " is listed face down but lies on no pile");

    if (Contains::Score < 0 || Contains::Score > 99999) problems.push_back("score out of range: " + std::to_string(Contains::Score));
    if (Contains::Moves() < 0 || Contains::Moves() > 99999) problems.push_back("moves out of range");

    // Between a layout switch and its re-layout one frame later, cards rest under the old
    // layout's anchors.
    if (options.checkNodes && !play->IsInvoking("ResortCards")) {
        SceneNode* holder = HelperCardsManager::Instance() ? HelperCardsManager::Instance()->holderDefault.Get() : nullptr;
        auto anchorOk = [&](const CardBehaviour* c, SceneNode* anchor, const std::string& where) {
            if (!c || !Resting(c) || !anchor) return;
            SceneNode* parent = c->Node()->Parent();
            // A card being dragged hangs under the holder (or under the card it is carried by).
            const bool dragged = holder && c->Node()->IsDescendantOf(holder);
            if (parent != anchor && !dragged)
                problems.push_back(Name(c) + " in " + where + " hangs under " + (parent ? parent->name : "nothing"));
        };
        for (int k = 0; k < 7; ++k) {
            auto h = static_cast<Enums::CardPlayingEnums>(k);
            for (const CardBehaviour* c : *tableau->Pile(h)) anchorOk(c, tableau->GetParrentOfCards(h), "tableau " + std::to_string(k + 1));
        }
        for (int k = 0; k < 4; ++k) {
            auto h = static_cast<Enums::ResultManager>(k);
            for (const CardBehaviour* c : *foundations->Pile(h)) anchorOk(c, foundations->GetHolderCards(h), "foundation " + std::to_string(k + 1));
        }
        for (const CardBehaviour* c : stock->cardsUsingLock) anchorOk(c, stock->TransformCardsHidden.Get(), "the stock");
        for (const CardBehaviour* c : stock->cardUsingUnlock) anchorOk(c, stock->TransformCardsShower.Get(), "the waste");

        // A pile draws, and so takes the pointer, in its own order: of two resting cards
        // under the same anchor the later one lies above. One pass: each resting card must
        // lie above the highest-drawn resting card before it under the same parent.
        auto drawOrderOk = [&](const std::vector<CardBehaviour*>& pile, const char* where, int number) {
            std::vector<std::pair<const SceneNode*, std::pair<int, const CardBehaviour*>>> highest;  // per parent
            for (const CardBehaviour* card : pile) {
                if (!card || !Resting(card)) continue;
                const SceneNode* parent = card->Node()->Parent();
                const int index = card->Node()->SiblingIndex();
                auto seen = std::find_if(highest.begin(), highest.end(), [&](const auto& h) { return h.first == parent; });
                if (seen == highest.end()) {
                    highest.push_back({parent, {index, card}});
                    continue;
                }
                if (seen->second.first > index)
                    problems.push_back(Name(seen->second.second) + " draws above " + Name(card) + " in " + where +
                                       (number > 0 ? " " + std::to_string(number) : std::string()));
                else
                    seen->second = {index, card};
            }
        };
        for (int k = 0; k < 7; ++k) drawOrderOk(*tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)), "tableau", k + 1);
        for (int k = 0; k < 4; ++k)
            drawOrderOk(*foundations->Pile(static_cast<Enums::ResultManager>(k)), "foundation", k + 1);
        drawOrderOk(stock->cardsUsingLock, "the stock", 0);
        drawOrderOk(stock->cardUsingUnlock, "the waste", 0);
    }
    return problems;
}
