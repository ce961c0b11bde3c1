#include "content/keys/key_commands.h"

#include "content/keys/key_help.h"
#include "platform/engine.h"
#include "ui/button_focus.h"
#include "ui/dialog_system.h"
#include "ui/table_focus.h"
#include "ui/touch_event_system.h"

KeyCommand CommandForKey(const KeyPress& press) {
    if (press.control) return press.key == Key::Z ? KeyCommand::Undo : KeyCommand::None;
    if (press.alt) return KeyCommand::None;  // leave Alt combinations to the desktop
    switch (press.key) {
        case Key::Backspace:
        case Key::U: return KeyCommand::Undo;
        case Key::H: return KeyCommand::Hint;
        case Key::D: return KeyCommand::DrawFromStock;
        case Key::Left: return KeyCommand::FocusLeft;
        case Key::Right: return KeyCommand::FocusRight;
        case Key::Up: return KeyCommand::FocusUp;
        case Key::Down: return KeyCommand::FocusDown;
        case Key::Enter:
        case Key::Space: return KeyCommand::Activate;
        case Key::M: return KeyCommand::PickUp;
        case Key::Tab: return press.shift ? KeyCommand::PreviousControl : KeyCommand::NextControl;
        case Key::F1:
        case Key::Question: return KeyCommand::ShowHelp;
        case Key::Slash: return press.shift ? KeyCommand::ShowHelp : KeyCommand::None;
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

namespace {
bool IsFocusCommand(KeyCommand command) {
    switch (command) {
        case KeyCommand::FocusLeft:
        case KeyCommand::FocusRight:
        case KeyCommand::FocusUp:
        case KeyCommand::FocusDown:
        case KeyCommand::Activate:
        case KeyCommand::PickUp:
        case KeyCommand::NextControl:
        case KeyCommand::PreviousControl: return true;
        default: return false;
    }
}

bool RunOnTable(TableFocus& focus, KeyCommand command) {
    switch (command) {
        case KeyCommand::FocusLeft: return focus.Move(Enums::Direction::Left);
        case KeyCommand::FocusRight: return focus.Move(Enums::Direction::Right);
        case KeyCommand::FocusUp: return focus.Move(Enums::Direction::Up);
        case KeyCommand::FocusDown: return focus.Move(Enums::Direction::Down);
        case KeyCommand::Activate: return focus.Activate();
        case KeyCommand::PickUp: return focus.PickUpOrLayDown();
        default: return false;
    }
}

// Tab moves through the controls on top; Enter presses the focused one; over a dialog or
// the menu the arrows step through its controls too. Anything else goes to the table.
bool RunFocusCommand(KeyCommand command) {
    ButtonFocus* buttons = ButtonFocus::Instance();
    TableFocus* table = TableFocus::Instance();
    const bool holding = table && table->IsHolding();
    if (buttons && !holding) {
        const bool panel = buttons->CoveredByPanel();
        switch (command) {
            case KeyCommand::NextControl: return buttons->Cycle(false);
            case KeyCommand::PreviousControl: return buttons->Cycle(true);
            case KeyCommand::Activate:
                if (buttons->Press()) return true;
                break;
            case KeyCommand::FocusLeft:
            case KeyCommand::FocusUp:
                if (panel) return buttons->Cycle(true);
                break;
            case KeyCommand::FocusRight:
            case KeyCommand::FocusDown:
                if (panel) return buttons->Cycle(false);
                break;
            default: break;
        }
        if (panel) return false;
        buttons->LeaveBottomBar();
    }
    DialogSystem* dialogs = DialogSystem::Instance();
    if ((dialogs && dialogs->CurrentDialog.Get()) || !table) return false;
    return RunOnTable(*table, command);
}
}  // namespace

bool RunGameCommand(KeyCommand command) {
    TableFocus* focus = TableFocus::Instance();
    if (command == KeyCommand::CloseDialog) {
        bool closed = false;
        // A card held by the keyboard goes back before anything closes.
        if (focus) Engine::Guard("put back", [focus, &closed] { closed = focus->PutBack(); });
        if (closed) return true;
        TouchEventSystem* buttons = TouchEventSystem::Instance();
        if (buttons) Engine::Guard("Escape", [buttons, &closed] { closed = buttons->TouchEscape(); });
        return closed;
    }
    if (IsFocusCommand(command)) {
        bool used = false;
        Engine::Guard("focus", [command, &used] { used = RunFocusCommand(command); });
        return used;
    }
    DialogSystem* dialogs = DialogSystem::Instance();
    const bool dialogOpen = dialogs && dialogs->CurrentDialog.Get();
    if (command == KeyCommand::ShowHelp) {
        // Over the help itself the key closes it; over another dialog it waits.
        const bool otherDialog = dialogOpen && dialogs->CurrentDialog.Get() != dialogs->dialogHelp.Get();
        if (!dialogs || otherDialog || (focus && focus->IsHolding())) return false;
        Engine::Guard("help", [dialogs] { dialogs->ToggleDialogHelp(); });
        return true;
    }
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
    // The held card is laid down or put back first.
    if (focus && focus->IsHolding()) return false;
    TouchEventSystem* buttons = TouchEventSystem::Instance();
    if (!buttons) return false;
    Engine::Guard("key command", [buttons, command] { RunOnButtons(*buttons, command); });
    return true;
}

void InstallKeyCommands(Engine& engine) {
    engine.Keys().SetHandler([](const KeyPress& press) {
        // From the first key on, the focused button is shown.
        if (ButtonFocus* buttons = ButtonFocus::Instance()) buttons->KeyboardUsed();
        RunGameCommand(CommandForKey(press));
    });
}

std::string KeyboardHelp() { return KeyHelpText(); }
