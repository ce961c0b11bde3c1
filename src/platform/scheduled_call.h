#pragma once
// Scheduled calls: a component's operation, by name, after a delay or repeatedly.
// A call whose owner is destroyed never runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"

class CallScheduler {
public:
    // period <= 0: once. Otherwise first after delay, then every period.
    void Schedule(Object* owner, const std::string& name, float delay, float period, std::function<void()> call);
    void Cancel(const Object* owner, const std::string& name);
    void CancelAll(const Object* owner);
    bool IsScheduled(const Object* owner, const std::string& name) const;

    // Runs every call that is due at `now` (seconds of game time). A repeating call runs
    // at most once per frame and catches up over the following frames.
    void Advance(double now);
    void SetNow(double now) { now_ = now; }
    size_t Count() const;
    double NextDueIn() const;  // negative when nothing is scheduled
    void Clear();

private:
    struct Call {
        uint64_t id;
        Ref<Object> owner;
        std::string name;
        double due;
        float period;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
    double now_ = 0;
    int depth_ = 0;
};
