#pragma once
// Key input: the engine's own key codes, so a backend translates its device's keys once
// and the meaning of a key is decided by the content, on every platform alike. Presses
// queue up and are handed to the handler in the next frame's input step, after the
// pointer's events; a key repeat is not a press.

#include <cstdint>
#include <deque>
#include <functional>

enum class Key : int32_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct KeyPress {
    Key key = Key::None;
    bool shift = false;
    bool control = false;  // Ctrl, or the command key of a Mac
    bool alt = false;
};

class KeyInput {
public:
    // What a press means; it runs guarded, in the frame's input step.
    using Handler = std::function<void(const KeyPress&)>;
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // ---- fed by the backend (or a test)
    void Press(const KeyPress& press) { queue_.push_back(press); }
    bool HasPendingEvents() const { return !queue_.empty(); }

    // ---- the engine's input step
    void ProcessEvents();

private:
    Handler handler_;
    std::deque<KeyPress> queue_;
};
