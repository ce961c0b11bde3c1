#include "core/contains.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/preference_store.h"

namespace {
PreferenceStore& Store() { return Engine::Get().Preferences(); }
constexpr int kCountLimit = 99999;
}  // namespace

void Contains::SetMoves(int value) { moves = std::clamp(value, 0, kCountLimit); }

Enums::Themes Contains::CurrentStyle() {
    return Store().GetString("Style", "Default") == "Default" ? Enums::Themes::Default : Enums::Themes::Candy;
}

void Contains::SetCurrentStyle(Enums::Themes theme) {
    if (theme == Enums::Themes::Candy)
        Store().SetString("Style", "Candy");
    else if (theme == Enums::Themes::Default)
        Store().SetString("Style", "Default");
}

bool Contains::IsRightHanded() { return Store().GetInt("RightHanded", 0) == 1; }
void Contains::SetIsRightHanded(bool right) { Store().SetInt("RightHanded", right ? 1 : 0); }

namespace {
bool StoredSwitch(const char* key) { return Store().GetInt(key, 0) == 1; }
void StoreSwitch(const char* key, bool on) { Store().SetInt(key, on ? 1 : 0); }
}  // namespace

bool Contains::IsFourColourSuits() { return StoredSwitch("FourColourSuits"); }
void Contains::SetIsFourColourSuits(bool on) { StoreSwitch("FourColourSuits", on); }
bool Contains::IsLargeIndices() { return StoredSwitch("LargeIndices"); }
void Contains::SetIsLargeIndices(bool on) { StoreSwitch("LargeIndices", on); }
bool Contains::IsReducedMotion() { return StoredSwitch("ReducedMotion"); }
void Contains::SetIsReducedMotion(bool on) { StoreSwitch("ReducedMotion", on); }

int Contains::BestScoreOnEasy() { return Store().GetInt("BestScoreOnEasy", 0); }
void Contains::SetBestScoreOnEasy(int v) { Store().SetInt("BestScoreOnEasy", v); }
int Contains::BestScoreOnHard() { return Store().GetInt("BestScoreOnHard", 0); }
void Contains::SetBestScoreOnHard(int v) { Store().SetInt("BestScoreOnHard", v); }
int Contains::BestMovesOnEasy() { return Store().GetInt("BestMovesOnEasy", 0); }
void Contains::SetBestMovesOnEasy(int v) { Store().SetInt("BestMovesOnEasy", v); }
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

void Contains::ResetRunState() {
    Score = 0;
    moves = 0;
    IsSoundOn = true;
    IsMusicOn = true;
}
