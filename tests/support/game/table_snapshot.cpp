/*
 * Copies the table's piles into strings, so a snapshot holds no card pointers and stays usable
 * after the cards have moved on. Take fills it through PileText from whichever managers exist.
 * Describe lays the same fields out over several lines for a failure message.
 */
#include "support/game/table_snapshot.h"

#include <sstream>
#include <vector>

#include "cards/card_behaviour.h"
#include "core/contains.h"
#include "play/game_play.h"
#include "support/game/test_cards.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"

namespace {
std::string PileText(const std::vector<CardBehaviour*>& pile) {
    std::string out;
    for (CardBehaviour* card : pile) {
        if (!out.empty()) out += ' ';
        // A null card, or one without data, still takes a place in the text, so the pile's length
        // and order stay visible.
        if (!card || !card->GetDataCard()) {
            out += "??";
            continue;
        }
        if (!card->IsUnlocked()) out += '#';
        out += testing_support::CardName(card->GetDataCard()->cardType, card->GetDataCard()->GetCardValue());
    }
    return out;
}
}  // namespace

TableSnapshot TableSnapshot::Take() {
    TableSnapshot s;
    // A missing manager leaves its piles as empty strings, which compare equal to empty piles;
    // likewise the face-down count stays 0 without a GamePlay.
    if (auto* t = PlayingCardsManager::Instance())
        for (int k = 0; k < 7; ++k) s.tableau[k] = PileText(*t->Pile(static_cast<Enums::CardPlayingEnums>(k)));
    if (auto* f = ResultCardsManager::Instance())
        for (int k = 0; k < 4; ++k) s.foundations[k] = PileText(*f->Pile(static_cast<Enums::ResultManager>(k)));
    if (auto* h = HidenCardsManager::Instance()) {
        s.stock = PileText(h->cardsUsingLock);
        s.waste = PileText(h->cardUsingUnlock);
    }
    if (auto* g = GamePlay::Instance()) s.faceDownListed = static_cast<int>(g->CardLocked.size());
    s.score = Contains::Score;
    s.moves = Contains::Moves();
    return s;
}

std::string TableSnapshot::Describe() const {
    std::ostringstream os;
    for (int k = 0; k < 7; ++k) os << "\n  tableau " << k + 1 << ": " << tableau[k];
    for (int k = 0; k < 4; ++k) os << "\n  foundation " << k + 1 << ": " << foundations[k];
    os << "\n  stock: " << stock << "\n  waste: " << waste << "\n  score " << score << ", moves " << moves
       << ", face-down listed " << faceDownListed << "\n";
    return os.str();
}
