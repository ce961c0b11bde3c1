/*
 * Keeps a table as plain vectors and counts, applies moves to it one at a time, and builds an
 * exhaustive search and a checker of move lists on top of that. Both start from Game::From and
 * advance only through Play, which tests a move before it changes anything. After a card lands,
 * AfterLanding turns up a bared card and decides whether the game is won or lost; a stock tap
 * makes its own lose check. The search gets its moves from LegalMoves and recognises tables it has
 * met by Key. Once lost is set the game is over: Play refuses every move and LegalMoves returns
 * none.
 */
#include "solver/reference_game.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace reference {

using solver::Card;
using solver::Move;
using solver::MoveKind;

namespace {

int Rank(Card c) { return solver::RankOf(c); }
int Suit(Card c) { return solver::SuitOf(c); }
bool Red(Card c) { return solver::IsRed(c); }
// The upper card must be one rank lower and of the other colour: a red queen (12) fits a black
// king (13), and nothing fits an ace.
bool Fits(Card upper, Card lower) { return Rank(upper) + 1 == Rank(lower) && Red(upper) != Red(lower); }

// found holds the highest rank put up in each suit, 0 for none, so an ace (1) is what an empty
// foundation takes.
bool FoundationTakes(const Game& g, Card c) { return g.found[Suit(c)] + 1 == Rank(c); }
bool PileTakes(const Game& g, int p, Card c) {
    if (g.piles[p].empty()) return Rank(c) == 13;
    return g.down[p] < static_cast<int>(g.piles[p].size()) && Fits(c, g.piles[p].back());
}

// The game's "no move left", step by step as the game looks.
bool NoMoveSeen(const Game& g) {
    for (int a = 0; a < solver::kPiles; ++a) {
        const auto& pile = g.piles[a];
        const int n = static_cast<int>(pile.size());
        if (n == 0) continue;
        if (g.down[a] < n) {
            const Card top = pile.back();
            if (Rank(top) > 1 && FoundationTakes(g, top)) return false;
            if (Rank(top) == 1) return false;
        }
        // Finds c, the deepest card of the ordered face-up run that ends at the pile's top. With
        // five cards, two of them face down and the rest in order, b goes 5, 4, 3 and c ends at 2;
        // a top card that continues no run leaves c at n - 1.
        int c = -1;
        int b = n;
        while (b >= 2) {
            if (b - 2 >= g.down[a] && Fits(pile[b - 1], pile[b - 2])) {
                c = b - 2;
                --b;
            } else {
                break;
            }
        }
        if (c < 0) c = n - 1;
        for (int k = c; k < n; ++k) {
            for (int t = 0; t < solver::kPiles; ++t) {
                if (t == a || g.piles[t].empty() || g.down[t] >= static_cast<int>(g.piles[t].size())) continue;
                const Card top = g.piles[t].back();
                if (!Fits(pile[k], top)) continue;
                // A fitting target is not enough; the move must also gain something. Moving the
                // whole pile counts because it leaves an empty one.
                if (k == 0) return false;
                // If the card underneath has the target's rank, the move only swaps one parent for
                // its twin, such as a black five going from one red six to the other. That does
                // not count unless the card underneath is face down and would be turned up.
                if (Rank(pile[k - 1]) != Rank(top)) return false;
                if (k - 1 < g.down[a]) return false;
            }
        }
    }
    bool anyEmpty = false;
    for (const auto& pile : g.piles) anyEmpty = anyEmpty || pile.empty();
    int a = static_cast<int>(g.waste.size());
    while (a > 0) {
        const Card c = g.waste[a - 1];
        if (FoundationTakes(g, c)) return false;
        if (Rank(c) == 1) return false;
        if (Rank(c) == 13 && anyEmpty) return false;  // a king the player can bring on top
        for (int t = 0; t < solver::kPiles; ++t)
            if (!g.piles[t].empty() && g.down[t] < static_cast<int>(g.piles[t].size()) && Fits(c, g.piles[t].back()))
                return false;
        // Steps back through the cards that come to the top when the waste is turned over and
        // dealt again. With 8 cards and three a turn, a goes 8, 6, 3, 0, so the cards at indexes
        // 7, 5 and 2 are tried; with one a turn every card is.
        const int r = a % g.draw;
        a -= r > 0 ? r : g.draw;
        if (a < -1) a = -1;
    }
    // Cards still in the stock keep the game alive, but a waste with nothing playable in it does
    // not.
    if (!g.stock.empty()) return false;
    bool empty = false;
    for (const auto& pile : g.piles) empty = empty || pile.empty();
    bool king = false;
    for (int p = 0; p < solver::kPiles; ++p) {
        if (g.piles[p].empty() || king) continue;
        int expected = -1;
        king = false;
        for (int j = 0; j < static_cast<int>(g.piles[p].size()); ++j) {
            if (j < g.down[p]) continue;
            const int v = Rank(g.piles[p][j]);
            // Looks for a face-up king that is not at the bottom of its pile and has only
            // consecutive descending ranks above it. A king at the bottom is left out, since
            // moving it would just trade one empty pile for another.
            if (j > 0 && v == 13) {
                expected = 13;
                king = true;
            } else if (expected >= 0) {
                if (v + 1 != expected) {
                    king = false;
                    break;
                }
                expected = v;
            }
        }
    }
    return !(empty && king);
}

// down equal to the pile's size means the top card is face down. With four cards, three of them
// hidden, taking the top leaves size 3 and down 3, and down drops to 2.
void TurnTops(Game& g) {
    for (int p = 0; p < solver::kPiles; ++p)
        if (!g.piles[p].empty() && g.down[p] == static_cast<int>(g.piles[p].size())) --g.down[p];
}

// The order matters: tops are turned first because both Won and NoMoveSeen read down, and the win
// is tested before the loss so that a finished table is not marked lost. The source must already
// have given up its card, or the waste would not yet look empty.
void AfterLanding(Game& g) {
    TurnTops(g);
    if (g.Won()) return;
    if (g.gameEndsWhenNoMoveSeen && g.stock.empty() && g.waste.empty() && NoMoveSeen(g)) g.lost = true;
}

}  // namespace

Game Game::From(const solver::Table& table, bool endsWhenNoMoveSeen) {
    Game g;
    for (int p = 0; p < solver::kPiles; ++p) {
        g.piles[p] = table.tableau[p].cards;
        g.down[p] = table.tableau[p].faceDown;
    }
    for (int s = 0; s < solver::kSuits; ++s) g.found[s] = table.foundation[s];
    g.stock = table.stock;
    g.waste = table.waste;
    g.draw = table.drawCount;
    g.gameEndsWhenNoMoveSeen = endsWhenNoMoveSeen;
    return g;
}

// The win comes before the foundations are full. With stock and waste empty and nothing face down,
// the lowest card left always lies on top of its ordered run and can go up, so the rest follows.
bool Game::Won() const {
    if (!stock.empty() || !waste.empty()) return false;
    for (int d : down)
        if (d != 0) return false;
    return true;
}

int Game::CardsLeft() const {
    int n = 0;
    for (int f : found) n += 13 - f;
    return n;
}

// A refused move leaves the game unchanged, because every test comes before the first change. why
// is written only on refusal.
bool Game::Play(const Move& m, std::string& why) {
    if (lost) {
        why = "the game is already lost";
        return false;
    }
    auto pileOk = [&](int p) { return p >= 0 && p < solver::kPiles; };
    switch (m.kind) {
        case MoveKind::StockTap: {
            if (stock.empty()) {
                if (waste.empty()) {
                    why = "tap on an empty stock and waste";
                    return false;
                }
                // Copying the waste in reverse puts its oldest card at the back of the stock,
                // where it is turned first again. This tap turns no card, so the next tap makes
                // the first draw.
                for (auto it = waste.rbegin(); it != waste.rend(); ++it) stock.push_back(*it);
                waste.clear();
                return true;
            }
            // The last draw may be short: four cards at three a turn give three, then one.
            for (int i = 0; i < draw && !stock.empty(); ++i) {
                waste.push_back(stock.back());
                stock.pop_back();
            }
            // The lose check runs here once the stock is empty even though the waste holds cards,
            // unlike the one after a landing, which needs both empty.
            if (stock.empty() && gameEndsWhenNoMoveSeen && NoMoveSeen(*this)) lost = true;
            return true;
        }
        case MoveKind::WasteToTableau:
        case MoveKind::WasteToFoundation: {
            if (waste.empty() || waste.back() != m.card) {
                why = solver::CardName(m.card) + " is not the waste's top card";
                return false;
            }
            if (m.kind == MoveKind::WasteToFoundation) {
                if (!FoundationTakes(*this, m.card)) {
                    why = "the foundation refuses " + solver::CardName(m.card);
                    return false;
                }
                ++found[Suit(m.card)];
            } else {
                // pileOk must come first, as PileTakes indexes the piles without a range check.
                if (!pileOk(m.to) || !PileTakes(*this, m.to, m.card)) {
                    why = "pile refuses " + solver::CardName(m.card);
                    return false;
                }
                piles[m.to].push_back(m.card);
            }
            waste.pop_back();
            AfterLanding(*this);
            return true;
        }
        case MoveKind::TableauToTableau: {
            // Besides being pointless, a move onto the same pile would make the insert below read
            // from the vector it is growing.
            if (!pileOk(m.from) || !pileOk(m.to) || m.from == m.to) {
                why = "bad piles";
                return false;
            }
            auto& src = piles[m.from];
            int at = -1;
            // Only face-up cards are searched. The card found takes everything above it along, and
            // only this lead card is tested against the target.
            for (int i = down[m.from]; i < static_cast<int>(src.size()); ++i)
                if (src[i] == m.card) at = i;
            if (at < 0) {
                why = solver::CardName(m.card) + " is not face up on pile " + std::to_string(m.from + 1);
                return false;
            }
            if (!PileTakes(*this, m.to, m.card)) {
                why = "pile " + std::to_string(m.to + 1) + " refuses " + solver::CardName(m.card);
                return false;
            }
            piles[m.to].insert(piles[m.to].end(), src.begin() + at, src.end());
            src.resize(at);
            AfterLanding(*this);
            return true;
        }
        case MoveKind::TableauToFoundation: {
            if (!pileOk(m.from) || piles[m.from].empty() || piles[m.from].back() != m.card ||
                down[m.from] >= static_cast<int>(piles[m.from].size())) {
                why = solver::CardName(m.card) + " is not the top of pile " + std::to_string(m.from + 1);
                return false;
            }
            if (!FoundationTakes(*this, m.card)) {
                why = "the foundation refuses " + solver::CardName(m.card);
                return false;
            }
            ++found[Suit(m.card)];
            piles[m.from].pop_back();
            AfterLanding(*this);
            return true;
        }
        case MoveKind::FoundationToTableau: {
            // Only the highest card of a suit can come back down. A card of rank zero would match
            // an empty foundation, so it is refused separately.
            if (found[Suit(m.card)] != Rank(m.card) || Rank(m.card) == 0) {
                why = solver::CardName(m.card) + " is not a foundation's top card";
                return false;
            }
            if (!pileOk(m.to) || !PileTakes(*this, m.to, m.card)) {
                why = "pile refuses " + solver::CardName(m.card);
                return false;
            }
            --found[Suit(m.card)];
            piles[m.to].push_back(m.card);
            AfterLanding(*this);
            return true;
        }
    }
    why = "unknown move";
    return false;
}

// Applies the same tests as Play, so the two must change together: a move omitted here is a line
// the search never tries. Moves that gain nothing, such as a lone king going to another empty
// pile, are listed too.
std::vector<Move> Game::LegalMoves() const {
    std::vector<Move> out;
    if (lost) return out;
    if (!stock.empty() || !waste.empty()) out.push_back({MoveKind::StockTap, -1, -1, 0});
    if (!waste.empty()) {
        const Card c = waste.back();
        if (FoundationTakes(*this, c)) out.push_back({MoveKind::WasteToFoundation, -1, -1, c});
        for (int p = 0; p < solver::kPiles; ++p)
            if (PileTakes(*this, p, c)) out.push_back({MoveKind::WasteToTableau, -1, static_cast<int8_t>(p), c});
    }
    for (int a = 0; a < solver::kPiles; ++a) {
        const auto& pile = piles[a];
        for (int i = down[a]; i < static_cast<int>(pile.size()); ++i) {
            if (i == static_cast<int>(pile.size()) - 1 && FoundationTakes(*this, pile[i]))
                out.push_back({MoveKind::TableauToFoundation, static_cast<int8_t>(a), -1, pile[i]});
            for (int b = 0; b < solver::kPiles; ++b)
                if (b != a && PileTakes(*this, b, pile[i]))
                    out.push_back({MoveKind::TableauToTableau, static_cast<int8_t>(a), static_cast<int8_t>(b), pile[i]});
        }
    }
    for (int s = 0; s < solver::kSuits; ++s) {
        if (found[s] == 0) continue;
        const Card c = solver::MakeCard(s, found[s]);
        for (int p = 0; p < solver::kPiles; ++p)
            if (PileTakes(*this, p, c)) out.push_back({MoveKind::FoundationToTableau, -1, static_cast<int8_t>(p), c});
    }
    return out;
}

// Piles are written in their places, so tables that differ only in pile order count as distinct.
// draw and the lose-check setting are left out because they stay fixed during a search, and lost
// because lost tables are never stored.
std::string Game::Key() const {
    std::string k;
    k.reserve(3 * solver::kPiles + solver::kSuits + 2 + static_cast<size_t>(CardsLeft()));
    for (int p = 0; p < solver::kPiles; ++p) {
        k += static_cast<char>(down[p]);
        k.append(piles[p].begin(), piles[p].end());
        k += '|';
    }
    for (int f : found) k += static_cast<char>(f);
    k.append(stock.begin(), stock.end());
    k += '|';
    k.append(waste.begin(), waste.end());
    return k;
}

bool WinnableByExhaustiveSearch(const solver::Table& table, bool gameEndsWhenNoMoveSeen, size_t maxStates,
                                bool& exhausted) {
    exhausted = false;
    std::unordered_set<std::string> seen;
    seen.reserve(std::min<size_t>(maxStates, 1u << 16) + 1);
    std::vector<Game> stack{Game::From(table, gameEndsWhenNoMoveSeen)};
    if (stack.back().Won()) return true;
    seen.insert(stack.back().Key());
    while (!stack.empty()) {
        // Moved out before the pop, so that g stays valid while the loop pushes onto the same
        // stack.
        const Game g = std::move(stack.back());
        stack.pop_back();
        for (const Move& m : g.LegalMoves()) {
            Game next = g;
            std::string why;
            if (!next.Play(m, why)) continue;
            if (next.Won()) return true;
            if (next.lost) continue;
            // Tables are marked when pushed, not when popped, so each enters the stack at most
            // once. This also ends cycles such as turning the waste over again and again.
            if (!seen.insert(next.Key()).second) continue;
            // The starting table counts too: with maxStates 5, the sixth distinct table stops the
            // search. The false returned then proves nothing, which is why exhausted must be read
            // with it.
            if (seen.size() > maxStates) {
                exhausted = true;
                return false;
            }
            stack.push_back(std::move(next));
        }
    }
    return false;
}

std::string CheckSolution(const solver::Table& table, const std::vector<Move>& moves, bool gameEndsWhenNoMoveSeen) {
    Game g = Game::From(table, gameEndsWhenNoMoveSeen);
    for (size_t i = 0; i < moves.size(); ++i) {
        std::string why;
        // Tested before each move, so surplus moves after the win are an error, while an empty
        // list passes for a table already won.
        if (g.Won()) return "the game was won before move " + std::to_string(i + 1);
        if (!g.Play(moves[i], why)) return "move " + std::to_string(i + 1) + " (" + solver::MoveText(moves[i]) + "): " + why;
        if (g.lost) return "the game ends as lost after move " + std::to_string(i + 1) + " (" + solver::MoveText(moves[i]) + ")";
    }
    return g.Won() ? std::string() : "the moves end without a win";
}

}  // namespace reference
