// The clock of playing seconds: one tick a second, counted only while the game is played.

#include "play/time_system.h"

#include <algorithm>
#include <cstdio>

#include "play/game_manager.h"

namespace {

// Seconds and minutes touch 60 only within a tick, as the sign to carry; 999 hours is where the
// clock stays.
constexpr int kMaxSecond = 60;
constexpr int kMaxMinute = 60;
constexpr int kMaxHour = 999;

// The "00" number format: at least two digits.
std::string TwoDigits(int value) {
    // The lower bound keeps the negation from overflowing and the text within the buffer; -5 gives
    // "-05".
    char text[16];
    if (value < 0)
        std::snprintf(text, sizeof text, "-%02d", -std::max(value, -999999));
    else
        std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

void TimeSystem::Awake() {
    Singleton<TimeSystem>::Awake();
    InvokeRepeating("UpdateTime", 0, 1, [this] { UpdateTime(); });
}

void TimeSystem::OnDestroy() {
    Singleton<TimeSystem>::OnDestroy();
    CancelInvoke();
}

void TimeSystem::UpdateTime() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->IsGameEnd() || !game->IsGameReady()) return;
    // The carry runs upwards before anything is reset, since each unit looks at the one below:
    // 0:59:59 becomes second 60, minute 60, hour 1, and then 1:00:00.
    Second = std::clamp(Second + 1, 0, kMaxSecond);
    Minute = std::clamp(Minute + (Second >= kMaxSecond ? 1 : 0), 0, kMaxMinute);
    Hour = std::clamp(Hour + (Minute >= kMaxMinute ? 1 : 0), 0, kMaxHour);
    if (Second >= kMaxSecond) Second = 0;
    if (Minute >= kMaxMinute) Minute = 0;
}

std::string TimeSystem::GetTimeDisplay() const {
    // Hours show only once there are any: "Time: 05:09", later "Time: 01:05:09".
    if (Hour != 0) return "Time: " + TwoDigits(Hour) + ":" + TwoDigits(Minute) + ":" + TwoDigits(Second);
    return "Time: " + TwoDigits(Minute) + ":" + TwoDigits(Second);
}
