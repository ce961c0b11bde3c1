/*
 * Keeps the player's settings, deal lists and records in the preference store, one text key per
 * value, and the state of the current run in plain members. Getters read the store on every call
 * and supply a default for a missing key; setters write straight to it. The key texts tie a getter
 * to its setter and to data already saved, so changing one loses what was stored under it.
 * ResetRunState touches only the members.
 */
#include "core/contains.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "platform/preference_store.h"

namespace {
// Goes through the engine on each call, so the accessors that use it need a running engine.
PreferenceStore& Store() { return Engine::Get().Preferences(); }
constexpr int kCountLimit = 99999;
}  // namespace

// Held between 0 and the limit: -1 becomes 0 and 100000 becomes 99999.
void Contains::SetMoves(int value) { moves = std::clamp(value, 0, kCountLimit); }

// A missing key reads as Default, but any stored text other than "Default" counts as Candy.
Enums::Themes Contains::CurrentStyle() {
    return Store().GetString("Style", "Default") == "Default" ? Enums::Themes::Default : Enums::Themes::Candy;
}

// A theme that is neither of the two leaves the stored style as it was.
void Contains::SetCurrentStyle(Enums::Themes theme) {
    if (theme == Enums::Themes::Candy)
        Store().SetString("Style", "Candy");
    else if (theme == Enums::Themes::Default)
        Store().SetString("Style", "Default");
}

bool Contains::IsRightHanded() { return Store().GetInt("RightHanded", 0) == 1; }
void Contains::SetIsRightHanded(bool right) { Store().SetInt("RightHanded", right ? 1 : 0); }

namespace {
// Only a stored 1 means on; a missing key or any other number reads as off, so all four switches
// below start off.
bool StoredSwitch(const char* key) { return Store().GetInt(key, 0) == 1; }
void StoreSwitch(const char* key, bool on) { Store().SetInt(key, on ? 1 : 0); }
}  // namespace

bool Contains::IsFourColourSuits() { return StoredSwitch("FourColourSuits"); }
void Contains::SetIsFourColourSuits(bool on) { StoreSwitch("FourColourSuits", on); }
bool Contains::IsLargeIndices() { return StoredSwitch("LargeIndices"); }
void Contains::SetIsLargeIndices(bool on) { StoreSwitch("LargeIndices", on); }
bool Contains::IsReducedMotion() { return StoredSwitch("ReducedMotion"); }
void Contains::SetIsReducedMotion(bool on) { StoreSwitch("ReducedMotion", on); }
bool Contains::IsWinnableDealsOnly() { return StoredSwitch("WinnableDealsOnly"); }
void Contains::SetIsWinnableDealsOnly(bool on) { StoreSwitch("WinnableDealsOnly", on); }

namespace {
// Null means the mode keeps no list: WinnableDeals then returns an empty one and SetWinnableDeals
// writes nothing.
const char* WinnableDealsKey(Enums::ModeGame mode) {
    if (mode == Enums::ModeGame::Easy) return "WinnableEasy";
    if (mode == Enums::ModeGame::Hard) return "WinnableHard";
    return nullptr;
}

// A deal number as written: digits only, from 1 to MaxDeal.
bool ParseDeal(const std::string& word, uint64_t& deal) {
    // The length is checked before any arithmetic: nine digits make at most 999999999, so the
    // value cannot overflow. Longer words are refused even if they only have leading zeros.
    if (word.empty() || word.size() > 9) return false;
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        // Builds the number from the left: "42" gives 4, then 4 * 10 + 2 = 42.
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // The output is written only after this check, so a refused word leaves the caller's deal
    // unchanged.
    if (value < 1 || value > Contains::MaxDeal) return false;
    deal = value;
    return true;
}
}  // namespace

// Reads the list leniently: words that are no valid deal number and repeats are skipped, and the
// rest keep their order. A stored "5 x 5 12" gives 5 and 12.
std::vector<uint64_t> Contains::WinnableDeals(Enums::ModeGame mode) {
    std::vector<uint64_t> deals;
    const char* key = WinnableDealsKey(mode);
    if (!key) return deals;
    std::istringstream words(Store().GetString(key, ""));
    std::string word;
    while (deals.size() < KeptWinnableDeals && words >> word) {
        uint64_t deal = 0;
        if (ParseDeal(word, deal) && std::find(deals.begin(), deals.end(), deal) == deals.end()) deals.push_back(deal);
    }
    return deals;
}

// Writes the numbers in the given order, separated by single spaces, which is the form
// WinnableDeals splits again.
void Contains::SetWinnableDeals(Enums::ModeGame mode, const std::vector<uint64_t>& deals) {
    const char* key = WinnableDealsKey(mode);
    if (!key) return;
    std::string text;
    size_t written = 0;
    for (uint64_t deal : deals) {
        // Counts the numbers written, not those looked at, so entries out of range take no place
        // from later ones.
        if (written == KeptWinnableDeals) break;
        if (deal < 1 || deal > MaxDeal) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(deal);
        ++written;
    }
    // Replaces the whole list; if nothing was written, the stored text becomes empty and reads
    // back as no deals.
    Store().SetString(key, text);
}

// In these records 0 is also what a missing key returns, so it can mean that none has been set.
// The setters store whatever they get without comparing; whether a result beats the record is for
// the caller to decide.
int Contains::BestScoreOnEasy() { return Store().GetInt("BestScoreOnEasy", 0); }
void Contains::SetBestScoreOnEasy(int v) { Store().SetInt("BestScoreOnEasy", v); }
int Contains::BestScoreOnHard() { return Store().GetInt("BestScoreOnHard", 0); }
void Contains::SetBestScoreOnHard(int v) { Store().SetInt("BestScoreOnHard", v); }
int Contains::BestMovesOnEasy() { return Store().GetInt("BestMovesOnEasy", 0); }
void Contains::SetBestMovesOnEasy(int v) { Store().SetInt("BestMovesOnEasy", v); }
// The key is spelled "BestMoveOnHard", without the "s" of its Easy counterpart, and must stay so
// for saved records to be found.
int Contains::BestMoveOnHard() { return Store().GetInt("BestMoveOnHard", 0); }
void Contains::SetBestMoveOnHard(int v) { Store().SetInt("BestMoveOnHard", v); }
float Contains::BestTimeOnEasy() { return Store().GetFloat("BestTimeOnEasy", 0.0f); }
void Contains::SetBestTimeOnEasy(float v) { Store().SetFloat("BestTimeOnEasy", v); }
float Contains::BestTimeOnHard() { return Store().GetFloat("BestTimeOnHard", 0.0f); }
void Contains::SetBestTimeOnHard(float v) { Store().SetFloat("BestTimeOnHard", v); }
float Contains::TotalTimeOnEasy() { return Store().GetFloat("TotalTimeOnEasy", 0.0f); }
void Contains::SetTotalTimeOnEasy(float v) { Store().SetFloat("TotalTimeOnEasy", v); }
float Contains::TotalTimeOnHard() { return Store().GetFloat("TotalTimeOnHard", 0.0f); }
void Contains::SetTotalTimeOnHard(float v) { Store().SetFloat("TotalTimeOnHard", v); }

// Each counter stands alone: setting one changes no other, so whoever records a game has to update
// the played, won and streak values one by one.
int Contains::GamesPlayedOnEasy() { return Store().GetInt("GamesPlayedOnEasy", 0); }
void Contains::SetGamesPlayedOnEasy(int v) { Store().SetInt("GamesPlayedOnEasy", v); }
int Contains::GamesPlayedOnHard() { return Store().GetInt("GamesPlayedOnHard", 0); }
void Contains::SetGamesPlayedOnHard(int v) { Store().SetInt("GamesPlayedOnHard", v); }
int Contains::GamesWonOnEasy() { return Store().GetInt("GamesWonOnEasy", 0); }
void Contains::SetGamesWonOnEasy(int v) { Store().SetInt("GamesWonOnEasy", v); }
int Contains::GamesWonOnHard() { return Store().GetInt("GamesWonOnHard", 0); }
void Contains::SetGamesWonOnHard(int v) { Store().SetInt("GamesWonOnHard", v); }
int Contains::StreakOnEasy() { return Store().GetInt("StreakOnEasy", 0); }
void Contains::SetStreakOnEasy(int v) { Store().SetInt("StreakOnEasy", v); }
int Contains::StreakOnHard() { return Store().GetInt("StreakOnHard", 0); }
void Contains::SetStreakOnHard(int v) { Store().SetInt("StreakOnHard", v); }
int Contains::BestStreakOnEasy() { return Store().GetInt("BestStreakOnEasy", 0); }
void Contains::SetBestStreakOnEasy(int v) { Store().SetInt("BestStreakOnEasy", v); }
int Contains::BestStreakOnHard() { return Store().GetInt("BestStreakOnHard", 0); }
void Contains::SetBestStreakOnHard(int v) { Store().SetInt("BestStreakOnHard", v); }

// Sound and music come back on with every reset, while the stored settings and records stay
// untouched.
void Contains::ResetRunState() {
    Score = 0;
    moves = 0;
    IsSoundOn = true;
    IsMusicOn = true;
}
