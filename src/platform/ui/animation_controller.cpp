#include "platform/ui/animation_controller.h"

#include <cstdint>

#include "platform/engine.h"

int AnimationController::StringToHash(const std::string& name) {
    // 32-bit FNV-1a: the same number for a name on every run and every build.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(static_cast<int32_t>(hash));
}

void AnimationController::SetBool(int hash, bool value) {
    auto [it, added] = params_.try_emplace(hash, false);
    // An unknown parameter reads false, so setting it to false changes nothing.
    if (it->second == value) return;
    it->second = value;
    ++changes_;
    if (!onChanged) return;
    const auto hook = onChanged;  // the hook may replace itself
    Engine::Guard("animation", [&] { hook(*this, hash, value); }, this);
}

bool AnimationController::GetBool(int hash) const {
    auto it = params_.find(hash);
    return it != params_.end() && it->second;
}
