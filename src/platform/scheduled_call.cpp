/*
 * Keeps a list of named calls and fires the due ones when Advance moves the clock; delays count
 * from the time last given to Advance or SetNow. Cancelling only marks an entry, and the outermost
 * Advance erases marked entries at its end, so indexes hold while a callback schedules or cancels.
 */
#include "platform/scheduled_call.h"

#include <algorithm>

#include "platform/engine.h"

void CallScheduler::Schedule(Object* owner, const std::string& name, float delay, float period,
                             std::function<void()> call) {
    Call c;
    c.id = nextId_++;
    c.owner = Ref<Object>(owner);
    c.name = name;
    c.due = now_ + std::max(0.0f, delay);
    c.period = period;
    c.call = std::move(call);
    calls_.push_back(std::move(c));
}

void CallScheduler::Cancel(const Object* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner.Get() == owner && c.name == name) c.cancelled = true;
}

// Also marks entries whose owner reference has become null, whichever owner is passed.
void CallScheduler::CancelAll(const Object* owner) {
    for (auto& c : calls_)
        if (c.owner.Get() == owner || !c.owner.Get()) c.cancelled = true;
}

bool CallScheduler::IsScheduled(const Object* owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner.Get() == owner && c.name == name) return true;
    return false;
}

void CallScheduler::Advance(double now) {
    now_ = now;
    depth_++;
    const size_t count = calls_.size();  // calls scheduled while firing wait for a later frame
    for (size_t i = 0; i < count && i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.cancelled || c.due > now_) continue;
        if (!c.owner.GetAlive()) {
            c.cancelled = true;
            continue;
        }
        std::function<void()> fn = c.call;  // the call may schedule more and move this entry
        // Rescheduled before the call runs, and from the old due time, so late frames don't shift
        // the rhythm: due 1.0 with period 0.5 at now 2.2 becomes 1.5, then 2.0, then 2.5 over
        // three passes.
        if (c.period > 0)
            c.due += c.period;
        else
            c.cancelled = true;
        Engine::Guard("scheduled call", fn, calls_[i].owner.Get());
    }
    depth_--;
    if (depth_ == 0)
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

size_t CallScheduler::Count() const {
    size_t n = 0;
    for (auto& c : calls_) n += !c.cancelled;
    return n;
}

double CallScheduler::NextDueIn() const {
    double next = -1;
    for (auto& c : calls_) {
        if (c.cancelled) continue;
        // An overdue call counts as 0, which keeps negative values free to mean none.
        const double in = std::max(0.0, c.due - now_);
        if (next < 0 || in < next) next = in;
    }
    return next;
}

void CallScheduler::Clear() { calls_.clear(); }
