#include "platform/key_input.h"

#include "platform/engine.h"

void KeyInput::ProcessEvents() {
    // Only what was queued before this frame, as with the pointer.
    for (size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        const KeyPress press = queue_.front();
        queue_.pop_front();
        if (handler_) Engine::Guard("key press", [&] { handler_(press); });
    }
}
