/*
 * Turns key presses into the calls that the on-screen buttons make. The handler set by
 * InstallKeyCommands maps a press with CommandForKey and passes the result to RunGameCommand,
 * which looks up the current TouchEventSystem and calls the matching method inside Engine::Guard.
 * A key without a meaning travels the same path as None and ends there without effect.
 */
#include "content/keys/key_commands.h"

#include "platform/engine.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"

KeyCommand CommandForKey(const KeyPress& press) {
    // With Control held only Z counts, so Ctrl+H gives None and not a hint. The test has to stay
    // ahead of the switch, which looks at the key alone.
    if (press.control) return press.key == Key::Z ? KeyCommand::Undo : KeyCommand::None;
    if (press.alt) return KeyCommand::None;  // leave Alt combinations to the desktop
    switch (press.key) {
        case Key::Backspace:
        case Key::U: return KeyCommand::Undo;
        case Key::H: return KeyCommand::Hint;
        case Key::Space:
        case Key::D: return KeyCommand::DrawFromStock;
        case Key::Escape: return KeyCommand::CloseDialog;
        case Key::N:
        case Key::F2: return KeyCommand::NewGame;
        case Key::Digit1:
        case Key::E: return KeyCommand::ChooseEasy;
        case Key::Digit2:
        case Key::Digit3: return KeyCommand::ChooseHard;
        default: return KeyCommand::None;
    }
}

namespace {
void RunOnButtons(TouchEventSystem& buttons, KeyCommand command) {
    switch (command) {
        case KeyCommand::Undo: buttons.TouchUndo(); break;
        case KeyCommand::Hint: buttons.TouchHintGame(); break;
        case KeyCommand::DrawFromStock: buttons.TouchShowHintCards(); break;
        case KeyCommand::NewGame: buttons.TouchRestartGame(); break;
        case KeyCommand::ChooseEasy: buttons.TouchGameEasy(); break;
        case KeyCommand::ChooseHard: buttons.TouchGameHard(); break;
        default: break;
    }
}
}  // namespace

// The singletons are looked up on each call, since either may be null. For the button commands
// true means that the call was handed over, not that the game could act on it; CloseDialog passes
// on TouchEscape's own answer, or false without buttons.
bool RunGameCommand(KeyCommand command) {
    if (command == KeyCommand::CloseDialog) {
        TouchEventSystem* buttons = TouchEventSystem::Instance();
        bool closed = false;
        if (buttons) Engine::Guard("Escape", [buttons, &closed] { closed = buttons->TouchEscape(); });
        return closed;
    }
    DialogSystem* dialogs = DialogSystem::Instance();
    const bool dialogOpen = dialogs && dialogs->CurrentDialog.Get();
    switch (command) {
        case KeyCommand::Undo:
        case KeyCommand::Hint:
        case KeyCommand::DrawFromStock:
        case KeyCommand::NewGame:
        case KeyCommand::ChooseEasy:
        case KeyCommand::ChooseHard: break;
        default: return false;
    }
    if (dialogOpen) return false;
    TouchEventSystem* buttons = TouchEventSystem::Instance();
    if (!buttons) return false;
    Engine::Guard("key command", [buttons, command] { RunOnButtons(*buttons, command); });
    return true;
}

void InstallKeyCommands(Engine& engine) {
    engine.Keys().SetHandler([](const KeyPress& press) { RunGameCommand(CommandForKey(press)); });
}

// This text is written by hand, so a key changed in CommandForKey has to be changed here too. F11
// and Ctrl+Q have no command there.
const char* KeyboardHelp() {
    return "Keys:\n"
           "  Ctrl+Z, Backspace, U   undo\n"
           "  H                      hint\n"
           "  Space, D               turn the stock\n"
           "  Escape                 close the dialog\n"
           "  N, F2                  new game (asks first)\n"
           "  1, E                   choose Easy (turn one card) at the start\n"
           "  2, 3                   choose Hard (turn three cards) at the start\n"
           "  F11                    full screen on and off\n"
           "  Ctrl+Q                 quit\n";
}
