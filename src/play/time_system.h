#pragma once
// TimeSystem: the clock of playing seconds.

#include <string>

#include "core/singleton.h"

class TimeSystem : public Singleton<TimeSystem> {
public:
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    void Awake() override;      // the singleton step, then the one-second tick
    void OnDestroy() override;  // the singleton step, then cancels the tick
    void UpdateTime();
    std::string GetTimeDisplay() const;
};
