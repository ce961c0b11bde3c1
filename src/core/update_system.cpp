/*
 * Keeps three lists of components, one per kind of engine call, and passes each call on to the
 * matching list. Registration and removal go through the same two helpers, which change a list and
 * its counter together. The dispatch loop is bounded by the counter and not by the list's size, so
 * the two must stay equal.
 */
#include "core/update_system.h"

#include <algorithm>

#include "platform/engine.h"

namespace {
using List = std::vector<Ref<RegisterSystem>>;

void Add(List& list, int& count, RegisterSystem* param) {
    if (!param) return;
    // A component already in the list is not added again, so registering twice still gives one
    // call per pass and one removal undoes it.
    if (std::any_of(list.begin(), list.end(), [param](auto& r) { return r.Get() == param; })) return;
    list.emplace_back(param);
    count++;
}

void Remove(List& list, int& count, RegisterSystem* param) {
    auto it = std::find_if(list.begin(), list.end(), [param](auto& r) { return r.Get() == param; });
    // Removing a component that was never registered leaves the list and the counter alone.
    if (it == list.end()) return;
    list.erase(it);
    count--;
}

// The count is read afresh before each call, so a component that registers during the
// pass is called in it and one that leaves shifts the later entries down.
template <typename Call>
void Dispatch(List& list, int& count, Call call) {
    // Indexing matters here: a call that registers a component may make the vector reallocate,
    // which would invalidate an iterator.
    for (int i = 0; i < count; ++i) {
        // A reference that has gone null keeps its slot but is passed over.
        if (RegisterSystem* r = list[i].Get()) call(r);
    }
}
}  // namespace

void UpdateSystem::RegisterUpdate(RegisterSystem* p) { Add(OnUpdates, UpdateCount, p); }
void UpdateSystem::RemoveUpdate(RegisterSystem* p) { Remove(OnUpdates, UpdateCount, p); }
void UpdateSystem::RegisterFixedUpdate(RegisterSystem* p) { Add(OnFixedUpdates, FixedCount, p); }
void UpdateSystem::RemoveFixedUpdate(RegisterSystem* p) { Remove(OnFixedUpdates, FixedCount, p); }
void UpdateSystem::RegisterLatedUpdate(RegisterSystem* p) { Add(OnLatedUpdates, LatedCount, p); }
void UpdateSystem::RemoveLatedUpdate(RegisterSystem* p) { Remove(OnLatedUpdates, LatedCount, p); }

void UpdateSystem::Update() {
    Dispatch(OnUpdates, UpdateCount, [](RegisterSystem* r) {
        Engine::Guard("OnUpdate", [r] { r->OnUpdate(); }, r);
    });
}

void UpdateSystem::FixedUpdate() {
    Dispatch(OnFixedUpdates, FixedCount, [](RegisterSystem* r) {
        Engine::Guard("OnFixedUpdate", [r] { r->OnFixedUpdate(); }, r);
    });
}

void UpdateSystem::LateUpdate() {
    Dispatch(OnLatedUpdates, LatedCount, [](RegisterSystem* r) {
        Engine::Guard("OnLateUpdate", [r] { r->OnLateUpdate(); }, r);
    });
}
