/*
 * Resumes coroutines one step at a time and owns their frames from Run until Sweep destroys them.
 * Each step leaves its next wait in the promise, and Advance reads it there to decide whether to
 * resume. Killing only marks an entry; Sweep removes it once depth_ is back to 0, so no frame is
 * destroyed while its own step is executing.
 */
#include "platform/timed_routine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/log.h"

RoutineScheduler::~RoutineScheduler() { KillAll(); }

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

RoutineHandle RoutineScheduler::Run(Object* owner, TimedRoutine routine) {
    if (!routine.Valid()) return {};
    Entry e;
    e.id = nextId_++;
    e.owner = Ref<Object>(owner);
    e.hasOwner = owner != nullptr;
    // Ownership of the frame passes to the entry here; from now on Sweep destroys it, not the
    // TimedRoutine.
    e.handle = routine.Release();
    entries_.push_back(e);
    const uint64_t id = e.id;
    // The first step runs now, inside this call.
    depth_++;
    Step(entries_.back());
    depth_--;
    if (depth_ == 0) Sweep();
    // The routine may already have finished in its first step; the handle is then non-empty but
    // IsRunning gives false.
    return RoutineHandle{id};
}

void RoutineScheduler::Step(Entry& entry) {
    // `entry` may move when a step starts another routine; keep the id, not the reference.
    const uint64_t id = entry.id;
    TimedRoutine::Handle h = entry.handle;
    entry.running = true;
    entry.elapsed = 0;
    // Cleared so that an old wait can't outlive the step; the co_await reached during the resume
    // sets the new one.
    h.promise().wait = RoutineWait::None;
    h.resume();
    Entry* e = Find(id);
    if (!e) return;
    e->running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(ex.what(), "timed routine");
        } catch (...) {
            Log::Error("unknown error in a timed routine", "timed routine");
        }
        h.promise().error = nullptr;
        e->killed = true;
    }
    if (h.done()) e->killed = true;
}

void RoutineScheduler::Kill(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) e->killed = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->killed;
}

void RoutineScheduler::Advance(float deltaTime) {
    if (paused_) return;
    depth_++;
    const size_t count = entries_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (paused_) break;  // a step may pause everything
        Entry& e = entries_[i];
        // A step that calls Advance itself must not resume its own coroutine, which isn't
        // suspended at that point.
        if (e.killed || e.running) continue;
        if (e.hasOwner && !e.owner.GetAlive()) {
            e.killed = true;
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::None:
            case RoutineWait::Frame:
            case RoutineWait::NextStep: ready = true; break;
            case RoutineWait::Seconds:
                // Step resets elapsed to 0, so overshoot isn't carried over: a 0.035 s wait with
                // 0.016 s frames resumes on the third pass, at 0.048.
                e.elapsed += deltaTime;
                ready = e.elapsed >= p.seconds;
                break;
            // An id no longer in the list counts as ended. If the awaited routine ends earlier in
            // this same pass, the waiter resumes in this pass too.
            case RoutineWait::Routine: ready = !IsRunning(p.until); break;
        }
        if (ready) Step(e);
    }
    depth_--;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    // A partition rather than remove_if, because the tail must still hold the dead entries'
    // handles. Running entries stay even when killed.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.killed || e.running; });
    std::vector<TimedRoutine::Handle> frames;
    for (auto it = dead; it != entries_.end(); ++it) frames.push_back(it->handle);
    entries_.erase(dead, entries_.end());
    // Destroying a frame runs its locals' destructors, which may touch the scheduler.
    for (auto h : frames) h.destroy();
}

void RoutineScheduler::KillOwnedBy(const Object* owner) {
    // The hasOwner test spares routines started without an owner, whose reference is null as well.
    for (auto& e : entries_)
        if (e.hasOwner && (e.owner.Get() == owner || !e.owner.Get())) e.killed = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::KillAll() {
    for (auto& e : entries_) e.killed = true;
    if (depth_ == 0) Sweep();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e.killed;
    return n;
}

double RoutineScheduler::NextDueIn() const {
    double next = -1;
    for (auto& e : entries_) {
        if (e.killed) continue;
        const auto& p = e.handle.promise();
        double due = 0;
        // A wait of 2 s with 0.5 s elapsed gives 1.5; frame waits and ended routines keep the 0
        // set above.
        if (p.wait == RoutineWait::Seconds) due = std::max(0.0, static_cast<double>(p.seconds - e.elapsed));
        if (p.wait == RoutineWait::NextStep) continue;
        if (p.wait == RoutineWait::Routine && IsRunning(p.until)) continue;  // counted with that one
        if (next < 0 || due < next) next = due;
    }
    return paused_ && next >= 0 ? -1 : next;
}
