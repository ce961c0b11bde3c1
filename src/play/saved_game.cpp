/*
 * Turns a SavedGame into JSON text and back, and refuses text that does not describe a possible
 * table. Writing is a plain conversion without checks. Reading goes through small typed readers
 * that throw Bad at the first fault; ParseSavedGame catches it and hands the reason to its caller.
 * Once the fields are read, CheckSavedTable tests the piles as a whole, so a game is returned only
 * if its cards form a complete deck in a legal arrangement.
 */
#include "play/saved_game.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <set>

#include "cards/card_names.h"
#include "core/contains.h"
#include "core/rules.h"
#include "play/undo_system.h"

namespace {

using nlohmann::json;

constexpr int kTableauCount = static_cast<int>(std::size(kTableauPiles));
constexpr int kFoundationCount = static_cast<int>(std::size(kFoundations));

// ---- writing

json PileToJson(const std::vector<std::string>& pile) { return json(pile); }

// "No pile" is written as -1, whatever number the enum's None has; RecordFromJson turns a negative
// number back into None.
json RecordToJson(const SavedRecord& r) {
    json j = {{"card", r.card},
              {"tableau", r.holderPlay == Enums::CardPlayingEnums::None ? -1 : static_cast<int>(r.holderPlay)},
              {"foundation", r.holderResult == Enums::ResultManager::None ? -1 : static_cast<int>(r.holderResult)},
              {"onStock", r.isCardOnHint},
              {"onWaste", r.isOnShowerCard},
              {"score", r.score},
              {"faceUp", r.isCardUnlock},
              {"position", {r.position.x, r.position.y, r.position.z}}};
    // The key is left out when there is no list, which RecordFromJson reads back as an unset
    // optional; an empty list is still written.
    if (r.cardsFollow) j["carried"] = *r.cardsFollow;
    return j;
}

// ---- reading: each reader throws Bad with the reason, caught once at the top

struct Bad {
    std::string why;
};

// Returns a reference into the object, so the object must outlive its use. The type is tested
// first because contains is false for anything but an object, and at would then throw.
const json& Field(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) throw Bad{std::string("no \"") + name + "\""};
    return object.at(name);
}

int Int(const json& object, const char* name, int low, int high) {
    const json& v = Field(object, name);
    if (!v.is_number_integer()) throw Bad{std::string("\"") + name + "\" is not a whole number"};
    // Compared as long long before narrowing: 4294967297 cast straight to a 32-bit int would
    // become 1 and could pass as a valid value.
    const long long n = v.get<long long>();
    if (n < low || n > high) throw Bad{std::string("\"") + name + "\" is out of range"};
    return static_cast<int>(n);
}

bool Bool(const json& object, const char* name) {
    const json& v = Field(object, name);
    if (!v.is_boolean()) throw Bad{std::string("\"") + name + "\" is not true or false"};
    return v.get<bool>();
}

float Float(const json& v) {
    if (!v.is_number()) throw Bad{"a position is not a number"};
    const double d = v.get<double>();
    // Written as a negated "inside" test so that a NaN would be refused too. The bounds also keep
    // the conversion to float in range.
    if (!(d > -1e6 && d < 1e6)) throw Bad{"a position is out of range"};
    return static_cast<float>(d);
}

std::vector<std::string> Names(const json& array, const char* what) {
    if (!array.is_array()) throw Bad{std::string(what) + " is not a list"};
    // No list of cards can be longer than the deck, so an oversized array is refused before its
    // strings are copied.
    if (array.size() > static_cast<size_t>(Contains::NumberCards)) throw Bad{std::string(what) + " is too long"};
    std::vector<std::string> names;
    for (const json& v : array) {
        if (!v.is_string()) throw Bad{std::string(what) + " holds something other than a card"};
        names.push_back(v.get<std::string>());
    }
    return names;
}

// The number of piles must match exactly, as the result is a fixed array indexed by pile. An empty
// pile is an empty list, not a missing one.
template <size_t N>
std::array<std::vector<std::string>, N> Piles(const json& object, const char* name) {
    const json& v = Field(object, name);
    if (!v.is_array() || v.size() != N) throw Bad{std::string("\"") + name + "\" does not hold its piles"};
    std::array<std::vector<std::string>, N> piles;
    for (size_t i = 0; i < N; ++i) piles[i] = Names(v[i], name);
    return piles;
}

bool ParseCard(const std::string& name, Enums::CardType& suit, int& rank) { return ParseCardName(name, suit, rank); }

// Card names in a record carry no "#" mark; the face is the separate "faceUp" field. Names are
// only checked for form here, and suit and rank are thrown away.
SavedRecord RecordFromJson(const json& j) {
    SavedRecord r;
    r.card = Field(j, "card").is_string() ? Field(j, "card").get<std::string>() : std::string();
    Enums::CardType suit;
    int rank;
    if (!ParseCard(r.card, suit, rank)) throw Bad{"an undo record names no card"};
    const int pile = Int(j, "tableau", -1, kTableauCount - 1);
    r.holderPlay = pile < 0 ? Enums::CardPlayingEnums::None : static_cast<Enums::CardPlayingEnums>(pile);
    const int foundation = Int(j, "foundation", -1, kFoundationCount - 1);
    r.holderResult = foundation < 0 ? Enums::ResultManager::None : static_cast<Enums::ResultManager>(foundation);
    r.isCardOnHint = Bool(j, "onStock");
    r.isOnShowerCard = Bool(j, "onWaste");
    r.score = Int(j, "score", 0, 99999);
    r.isCardUnlock = Bool(j, "faceUp");
    const json& p = Field(j, "position");
    if (!p.is_array() || p.size() != 3) throw Bad{"a position is not three numbers"};
    r.position = Vec3(Float(p[0]), Float(p[1]), Float(p[2]));
    if (j.contains("carried")) {
        r.cardsFollow = Names(j.at("carried"), "\"carried\"");
        // Checked now so that Restore does not have to drop carried cards with malformed names.
        for (const std::string& name : *r.cardsFollow)
            if (!ParseCard(name, suit, rank)) throw Bad{"an undo record carries no card"};
    }
    return r;
}

// ---- the table's own rules

struct Card {
    Enums::CardType suit = Enums::CardType::None;
    int rank = 0;
    bool faceUp = false;
};

bool IsRed(Enums::CardType suit) { return suit == Enums::CardType::Heart || suit == Enums::CardType::Diamond; }

// Splits the "#" mark from the name: "#X" gives faceUp false and parses X. The card's suit and
// rank may be used only when this returns true.
bool ReadCard(const std::string& word, Card& card) {
    card.faceUp = word.empty() || word[0] != '#';
    return ParseCard(card.faceUp ? word : word.substr(1), card.suit, card.rank);
}

}  // namespace

std::string SavedGameToJson(const SavedGame& game) {
    json tableau = json::array(), foundations = json::array(), undo = json::array();
    for (const auto& pile : game.tableau) tableau.push_back(PileToJson(pile));
    for (const auto& pile : game.foundations) foundations.push_back(PileToJson(pile));
    for (const auto& group : game.undo) {
        json records = json::array();
        for (const SavedRecord& r : group) records.push_back(RecordToJson(r));
        undo.push_back(std::move(records));
    }
    const json j = {{"version", SavedGame::kVersion},
                    {"mode", game.mode == Enums::ModeGame::Hard ? "Hard" : "Easy"},
                    {"tableau", std::move(tableau)},
                    {"foundations", std::move(foundations)},
                    {"stock", PileToJson(game.stock)},
                    {"waste", PileToJson(game.waste)},
                    {"score", game.score},
                    {"moves", game.moves},
                    {"clock", {game.hour, game.minute, game.second}},
                    {"deal", game.deal},
                    {"undo", std::move(undo)}};
    return j.dump();
}

// Returns the first reason the table is impossible, or an empty string when it is possible.
std::string CheckSavedTable(const SavedGame& game) {
    // Shared by all the calls of count, so a card is caught whether it lies twice in one pile or
    // in two different ones.
    std::set<std::pair<int, int>> seen;
    auto count = [&](const std::vector<std::string>& pile, std::vector<Card>& cards) -> std::string {
        for (const std::string& word : pile) {
            Card card;
            if (!ReadCard(word, card)) return "\"" + word + "\" is no card";
            if (!seen.insert({static_cast<int>(card.suit), card.rank}).second) return word + " lies twice";
            cards.push_back(card);
        }
        return {};
    };
    for (int i = 0; i < kTableauCount; ++i) {
        std::vector<Card> cards;
        if (std::string why = count(game.tableau[i], cards); !why.empty()) return why;
        // Starts at the second card, so the first card of a pile may have any rank. Face-down
        // cards are in no order; between two face-up neighbours the rank drops by one and the
        // colour changes, so a black 6 may follow a red 7 but a red 6 may not.
        for (size_t k = 1; k < cards.size(); ++k) {
            if (cards[k - 1].faceUp && !cards[k].faceUp) return "a face-down card lies on a face-up one in tableau " + std::to_string(i + 1);
            if (cards[k - 1].faceUp && cards[k].faceUp &&
                (cards[k].rank + 1 != cards[k - 1].rank || IsRed(cards[k].suit) == IsRed(cards[k - 1].suit)))
                return game.tableau[i][k] + " cannot lie on " + game.tableau[i][k - 1];
        }
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        std::vector<Card> cards;
        if (std::string why = count(game.foundations[i], cards); !why.empty()) return why;
        for (size_t k = 0; k < cards.size(); ++k) {
            // The card at index 0 must be an ace and each next one a rank higher, all face up. The
            // suit is set by the first card, so no foundation is tied to a fixed suit.
            const bool inOrder = cards[k].faceUp && cards[k].rank == static_cast<int>(k) + Rules::Ace &&
                                 cards[k].suit == cards[0].suit;
            if (!inOrder) return "foundation " + std::to_string(i + 1) + " is out of order";
        }
    }
    std::vector<Card> stock, waste;
    if (std::string why = count(game.stock, stock); !why.empty()) return why;
    if (std::string why = count(game.waste, waste); !why.empty()) return why;
    for (const Card& c : stock)
        if (c.faceUp) return "a stock card lies face up";
    for (const Card& c : waste)
        if (!c.faceUp) return "a waste card lies face down";
    // Duplicates were refused above, so the size of the set is the number of different cards found
    // and the difference is what the table lacks.
    if (static_cast<int>(seen.size()) != Contains::NumberCards)
        return std::to_string(Contains::NumberCards - static_cast<int>(seen.size())) + " cards are missing";
    return {};
}

std::optional<SavedGame> ParseSavedGame(std::string_view text, std::string& problem) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    try {
        const int version = Int(j, "version", 1, 1 << 30);
        // Lower version numbers go on to the same field checks; a higher one is refused because
        // its fields may mean something else.
        if (version > SavedGame::kVersion) throw Bad{"written by a newer version (" + std::to_string(version) + ")"};
        SavedGame game;
        const json& mode = Field(j, "mode");
        // A mode that is not a string equals neither word and ends in the same refusal.
        if (mode == "Easy")
            game.mode = Enums::ModeGame::Easy;
        else if (mode == "Hard")
            game.mode = Enums::ModeGame::Hard;
        else
            throw Bad{"no such mode"};
        game.tableau = Piles<kTableauCount>(j, "tableau");
        game.foundations = Piles<kFoundationCount>(j, "foundations");
        game.stock = Names(Field(j, "stock"), "\"stock\"");
        game.waste = Names(Field(j, "waste"), "\"waste\"");
        game.score = Int(j, "score", 0, 99999);
        game.moves = Int(j, "moves", 0, 99999);
        const json& clock = Field(j, "clock");
        if (!clock.is_array() || clock.size() != 3) throw Bad{"the clock is not hours, minutes and seconds"};
        // Int looks values up by name, so the three clock entries are wrapped in an object to get
        // the same type and range checks.
        const json parts = {{"h", clock[0]}, {"m", clock[1]}, {"s", clock[2]}};
        game.hour = Int(parts, "h", 0, 999);
        game.minute = Int(parts, "m", 0, 59);
        game.second = Int(parts, "s", 0, 59);
        // The deal number is optional, and the field keeps its default without it. The contains
        // test must stay: operator[] on a const object needs the key to exist.
        if (j.contains("deal")) {
            const json& deal = j["deal"];
            // Int is not used because a deal number may need all 64 bits. The signed read happens
            // only for a number not stored as unsigned, where it can reveal a negative one.
            if (!deal.is_number_unsigned() && !(deal.is_number_integer() && deal.get<long long>() >= 0))
                throw Bad{"\"deal\" is not a deal's number"};
            game.deal = deal.get<uint64_t>();
        }
        const json& undo = Field(j, "undo");
        if (!undo.is_array()) throw Bad{"\"undo\" is not a list"};
        // The history keeps its newest groups, as many as the game keeps.
        const size_t keep = static_cast<size_t>(UndoSystem::kRecordLimit);
        // The comparison keeps the unsigned subtraction from wrapping. With three groups more than
        // the limit, skip is 3 and the oldest three are passed over unchecked.
        const size_t skip = undo.size() > keep ? undo.size() - keep : 0;
        for (size_t g = skip; g < undo.size(); ++g) {
            if (!undo[g].is_array() || undo[g].size() > static_cast<size_t>(4 * Contains::NumberCards))
                throw Bad{"an undo group is not a list of records"};
            std::vector<SavedRecord> group;
            for (const json& record : undo[g]) group.push_back(RecordFromJson(record));
            game.undo.push_back(std::move(group));
        }
        // Runs last, since it needs every pile filled in.
        if (std::string why = CheckSavedTable(game); !why.empty()) throw Bad{why};
        return game;
    } catch (const Bad& bad) {
        problem = bad.why;
    } catch (const json::exception& e) {
        // Catches what the library itself throws, so that a damaged save ends as a reason in
        // problem and not as an exception in the caller.
        problem = e.what();
    }
    return std::nullopt;
}
