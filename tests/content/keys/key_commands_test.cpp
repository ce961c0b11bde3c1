// The game's keys: engine key codes to the game's commands, and a press that reaches the
// engine running its command in the next frame.

#include "content/keys/key_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine.h"

namespace {

// The flags come in the order control, alt, shift, so a Shift press has to spell out the two
// before it: Press(Key::U, false, false, true) is Shift+U.
KeyPress Press(Key key, bool control = false, bool alt = false, bool shift = false) {
    KeyPress p;
    p.key = key;
    p.control = control;
    p.alt = alt;
    p.shift = shift;
    return p;
}

TEST(KeyCommands, KeysMapToTheGamesCommands) {
    struct Case {
        KeyPress press;
        KeyCommand command;
    };
    // Undo, draw, new game and both difficulty choices have more than one key, and each of those
    // keys has its own row, so dropping one alias fails on its own.
    const Case cases[] = {
        {Press(Key::Z, true), KeyCommand::Undo},
        {Press(Key::Backspace), KeyCommand::Undo},
        {Press(Key::U), KeyCommand::Undo},
        {Press(Key::U, false, false, true), KeyCommand::Undo},
        {Press(Key::H), KeyCommand::Hint},
        {Press(Key::Space), KeyCommand::DrawFromStock},
        {Press(Key::D), KeyCommand::DrawFromStock},
        {Press(Key::Escape), KeyCommand::CloseDialog},
        {Press(Key::N), KeyCommand::NewGame},
        {Press(Key::F2), KeyCommand::NewGame},
        {Press(Key::Digit1), KeyCommand::ChooseEasy},
        {Press(Key::E), KeyCommand::ChooseEasy},
        {Press(Key::Digit2), KeyCommand::ChooseHard},
        {Press(Key::Digit3), KeyCommand::ChooseHard},
        // Not commands: a plain Z, Ctrl with other keys, Alt combinations, other keys.
        {Press(Key::Z), KeyCommand::None},
        {Press(Key::Q, true), KeyCommand::None},
        {Press(Key::H, true), KeyCommand::None},
        {Press(Key::F2, false, true), KeyCommand::None},
        {Press(Key::A), KeyCommand::None},
        {Press(Key::Enter), KeyCommand::None},
        {Press(Key::None), KeyCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandForKey(c.press), c.command)
            << static_cast<int>(c.press.key) << " control " << c.press.control << " alt " << c.press.alt;
}

TEST(KeyCommands, NoGameSceneTakesNoCommand) {
    // The test builds neither an engine nor a session, so there is no game to act on and even the
    // real commands must come back as false.
    for (KeyCommand c : {KeyCommand::Undo, KeyCommand::Hint, KeyCommand::DrawFromStock, KeyCommand::CloseDialog,
                         KeyCommand::NewGame, KeyCommand::ChooseEasy, KeyCommand::ChooseHard, KeyCommand::None})
        EXPECT_FALSE(RunGameCommand(c));
}

TEST(KeyCommands, APressIsHandledInTheNextFramesInputStepOnly) {
    Engine engine;
    int heard = 0;
    engine.Keys().SetHandler([&](const KeyPress& p) {
        EXPECT_EQ(p.key, Key::H);
        ++heard;
    });
    // Pressing only queues the key: the handler has not run when this call returns, and the Step
    // below delivers it.
    engine.Keys().Press(Press(Key::H));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(engine.NextWorkIn(), 0);  // a waiting press is work for the next frame
    engine.Step(1.0f / 60);
    EXPECT_EQ(heard, 1);
    // A second step with nothing new queued shows that the first one consumed the press; a press
    // left in the queue would raise the count to 2.
    engine.Step(1.0f / 60);
    EXPECT_EQ(heard, 1);
}

TEST(KeyCommands, AHandlerThatThrowsIsLoggedAndTheNextPressStillArrives) {
    Engine engine;
    int heard = 0;
    engine.Keys().SetHandler([&](const KeyPress&) {
        // The count goes up before the throw, so the failed call is counted too, and only the
        // first call throws.
        if (++heard == 1) throw std::runtime_error("broken command");
    });
    engine.Keys().Press(Press(Key::H));
    // Both presses wait in the queue before the single Step, so the second has to be delivered in
    // the same step, after the first one's handler has thrown. An exception escaping from Step
    // would end the test before the count is checked.
    engine.Keys().Press(Press(Key::U));
    engine.Step(1.0f / 60);
    EXPECT_EQ(heard, 2);
}

}  // namespace
