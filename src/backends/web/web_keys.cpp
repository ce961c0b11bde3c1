/*
 * Turns one DOM key event into the engine's key code by trying three things in order: a single
 * typed character, the number pad's code name, then a table of named keys. The first match wins,
 * and a key that matches nothing gives Key::None.
 */
#include "backends/web/web_keys.h"

Key KeyForWeb(const std::string& key, const std::string& code) {
    // One byte means an ASCII character; an accented letter takes at least two bytes in UTF-8 and
    // goes on to the checks below.
    if (key.size() == 1) {
        const char c = key[0];
        // The letters must stay consecutive in Key: 'c' gives Key::A + 2, and so does 'C'.
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        if (c == ' ') return Key::Space;
        // "?" opens the keys' help, on whatever key a layout puts it.
        if (c == '?') return Key::Question;
        if (c == '/') return Key::Slash;
    }
    // The number pad's digits type digits too.
    if (code.size() == 7 && code.rfind("Numpad", 0) == 0 && code[6] >= '0' && code[6] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[6] - '0'));
    struct Named {
        const char* name;
        Key key;
    } static constexpr kNamed[] = {
        {"Enter", Key::Enter},     {"Escape", Key::Escape}, {"Backspace", Key::Backspace}, {"Tab", Key::Tab},
        {"Delete", Key::Delete},   {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},   {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},  {"F1", Key::F1},          {"F2", Key::F2},              {"F3", Key::F3},
        {"F4", Key::F4},           {"F5", Key::F5},          {"F6", Key::F6},              {"F7", Key::F7},
        {"F8", Key::F8},           {"F9", Key::F9},          {"F10", Key::F10},            {"F11", Key::F11},
        {"F12", Key::F12},
    };
    for (const Named& n : kNamed)
        if (key == n.name) return n.key;
    return Key::None;
}
