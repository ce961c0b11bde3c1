// The dialogs: made from their templates on first use, one open at a time, the blur on
// while one is open, the content of the theme in force, and the options' switches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/contains.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/blur_effect.h"
#include "play/game_play.h"
#include "services/sound_systems.h"
#include "support/game/test_table.h"
#include "ui/dialog_system.h"
#include "ui/mutil_resolution.h"
#include "ui_test_support.h"

namespace {

using ui_test::FinishCloseAnimation;
using ui_test::IsCloseAnimation;
using ui_test::IsOpenAnimation;

// The tests open dialogs through the dialog system of an arranged table and then look at the open
// dialog, its animation flags, its node and the blur. Opening makes the dialog from its template
// if needed, closes the current one, and makes the new one current. Hiding clears the current
// dialog and the blur at once, while the node stays active until the close animation ends, which
// FinishCloseAnimation brings about. The later tests flip the option switches and follow the
// effect into the preferences, the table layout and the audio players.
class DialogTest : public ArrangedTableFixture {
protected:
    // The base fixture is set up first, then the templates are handed over before any dialog is
    // requested, because a dialog without a template does not open.
    void SetUp() override {
        ArrangedTableFixture::SetUp();
        dialogs = table->dialogs;
        ui_test::GiveTemplates(*dialogs);
        table->Frames(1);
    }
    // A running total, so a test that presses several times compares it with an earlier reading or
    // counts on from one.
    int Presses() const { return table->Audio().OneShotCount("Press"); }
    bool BlurOn() const { return table->blur->IsBlurEnabled(); }

    // Tests that flip a switch open the dialog through here: before that frame a flipped switch
    // would reach no handler and so change no setting. The result is null if the dialog was not
    // made, which callers assert against.
    DialogOptions* OpenOptions() {
        dialogs->ShowDialogOptions();
        table->Frames(1);  // the dialog's first frame attaches the switches' handlers
        return dialogs->dialogOptions.Get();
    }

    // Belongs to the table; the fixture merely keeps a pointer to it.
    DialogSystem* dialogs = nullptr;
};

// Follows one dialog through opening, hiding and opening again. Reuse is shown twice: the pointer
// stays the same and the dialog system still has a single child.
TEST_F(DialogTest, FirstOpeningMakesTheDialogUnderTheDialogSystemAndLaterOnesReuseIt) {
    dialogs->ShowDialogOptions();
    DialogOptions* options = dialogs->dialogOptions.Get();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->Node()->Parent(), dialogs->Node());
    EXPECT_TRUE(options->Node()->ActiveSelf());
    EXPECT_EQ(dialogs->CurrentDialog.Get(), options);
    EXPECT_TRUE(dialogs->IsHaveDialogUsing());
    EXPECT_TRUE(IsOpenAnimation(*options));
    EXPECT_TRUE(BlurOn());

    // Hiding has two stages. The system stops treating the dialog as open immediately, but
    // deactivating the node now would cut off the close animation, so that waits for its end.
    options->Hide();
    EXPECT_TRUE(IsCloseAnimation(*options));
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_FALSE(BlurOn());
    EXPECT_TRUE(options->Node()->ActiveSelf()) << "the close animation still plays";
    FinishCloseAnimation(*options);
    EXPECT_FALSE(options->Node()->ActiveSelf());

    dialogs->ShowDialogOptions();
    EXPECT_EQ(dialogs->dialogOptions.Get(), options);
    EXPECT_EQ(dialogs->Node()->ChildCount(), 1);
    EXPECT_TRUE(options->Node()->ActiveSelf());
    EXPECT_TRUE(IsOpenAnimation(*options));
}

// An empty template must leave no trace: no current dialog, no child node and no blur over a table
// with nothing in front of it.
TEST_F(DialogTest, MissingTemplateOpensNothing) {
    dialogs->templateDialogYesNo = NodeTemplate();
    dialogs->templateDialogOptions = NodeTemplate();
    dialogs->templateDialogThemes = NodeTemplate();
    dialogs->ShowYesNo("t", "m", nullptr, nullptr, nullptr);
    dialogs->ShowDialogOptions();
    dialogs->ShowDialogThemes();
    table->Frames(1);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(dialogs->Node()->ChildCount(), 0);
    EXPECT_FALSE(BlurOn());
}

TEST_F(DialogTest, TemplateWithoutItsDialogOpensNothingAndLeavesNothingBehind) {
    // This template makes a node that carries no themes dialog, so the lookup after creation
    // fails.
    dialogs->templateDialogThemes =
        NodeTemplate("NotADialog", [](SceneNode* parent) { return SceneNode::Create("NotADialog", parent); });
    dialogs->ShowDialogThemes();
    // The second request checks that a failed attempt is not remembered: it must fail in the same
    // way, and the nodes made by both attempts have to be gone when the children are counted.
    dialogs->ShowDialogThemes();
    table->Frames(1);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_EQ(dialogs->dialogThemes.Get(), nullptr);
    EXPECT_EQ(dialogs->Node()->ChildCount(), 0);
}

// The two animations overlap, so both nodes are active for a while. The blur has to end up on
// although closing the options alone would switch it off.
TEST_F(DialogTest, OpeningThemesFromOptionsClosesOptionsAndKeepsTheBlurOn) {
    DialogOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    options->ShowThemesDialog();
    DialogThemes* themes = dialogs->dialogThemes.Get();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), themes);
    EXPECT_TRUE(IsCloseAnimation(*options));
    EXPECT_TRUE(options->Node()->ActiveSelf());
    EXPECT_TRUE(IsOpenAnimation(*themes));
    EXPECT_TRUE(BlurOn());
}

// Asking for the dialog that is already open is treated like any other opening: the current dialog
// is closed, then the requested one is shown, even when they are the same object.
TEST_F(DialogTest, OpeningTheOpenDialogAgainClosesAndReopensIt) {
    DialogOptions* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    std::vector<std::pair<int, bool>> changes;
    // Attached after the first opening, so the record starts with the changes made by the second
    // request.
    options->controller->onChanged = [&](AnimationController&, int hash, bool value) {
        changes.emplace_back(hash, value);
    };
    dialogs->ShowDialogOptions();
    // The order matters: the first pair of changes is the close, the second the reopening.
    // Swapped, the flags would be left with the dialog closing while it is the current one.
    const std::vector<std::pair<int, bool>> expected = {
        {options->AnimationOpen, false}, {options->AnimtionClose, true},
        {options->AnimationOpen, true}, {options->AnimtionClose, false}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), options);
    EXPECT_TRUE(BlurOn());
}

TEST_F(DialogTest, HidingADialogThatIsNotOpenLeavesTheBlurAndTheOpenDialogAlone) {
    DialogOptions* options = OpenOptions();
    dialogs->ShowDialogThemes();
    DialogThemes* themes = dialogs->dialogThemes.Get();
    ASSERT_EQ(dialogs->CurrentDialog.Get(), themes);
    // The options were already closed when the themes opened. Hiding them again must not clear
    // CurrentDialog or the blur, which now belong to the themes dialog.
    options->Hide();
    EXPECT_EQ(dialogs->CurrentDialog.Get(), themes);
    EXPECT_TRUE(BlurOn());
}

// The same dialog object serves both requests, so the texts of the first have to be overwritten in
// each of its text elements.
TEST_F(DialogTest, YesNoShowsTheTitleAndMessageOfItsLatestRequestOnEveryText) {
    dialogs->ShowYesNo("First", "first message", nullptr, nullptr, nullptr);
    DialogYesNo* yesNo = dialogs->dialogYesNo.Get();
    ASSERT_NE(yesNo, nullptr);
    yesNo->No();
    dialogs->ShowYesNo("Second", "second message", nullptr, nullptr, nullptr);
    EXPECT_EQ(dialogs->dialogYesNo.Get(), yesNo);
    // Fixes the number of titles first; over an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(yesNo->UITitle.size(), 2u);
    for (const auto& text : yesNo->UITitle) EXPECT_EQ(text->GetText(), "Second");
    for (const auto& text : yesNo->UIMessage) EXPECT_EQ(text->GetText(), "second message");
}

// Each callback appends its own word to one string, so an extra call shows as well as a wrong one:
// a Yes that also ran the close callback would give "yesclose".
TEST_F(DialogTest, YesNoButtonsPlayThePressSoundCloseAndRunTheirOwnCallback) {
    enum class Button { Yes, No, Close };
    const struct {
        Button button;
        const char* expected;
    } cases[] = {{Button::Yes, "yes"}, {Button::No, "no"}, {Button::Close, "close"}};
    for (const auto& c : cases) {
        std::string ran;
        dialogs->ShowYesNo(
            "t", "m", [&] { ran += "yes"; }, [&] { ran += "no"; }, [&] { ran += "close"; });
        DialogYesNo* yesNo = dialogs->dialogYesNo.Get();
        // The sound count carries on from case to case, so each case measures its own increase of
        // one.
        const int pressesBefore = Presses();
        switch (c.button) {
            case Button::Yes: yesNo->Yes(); break;
            case Button::No: yesNo->No(); break;
            case Button::Close: yesNo->Close(); break;
        }
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(Presses(), pressesBefore + 1) << c.expected;
        EXPECT_TRUE(IsCloseAnimation(*yesNo)) << c.expected;
        EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr) << c.expected;
        EXPECT_FALSE(BlurOn()) << c.expected;
    }
}

// Null callbacks are allowed. The sound and the closing do not depend on them, and after the first
// press the same dialog can be shown and pressed again.
TEST_F(DialogTest, YesNoButtonsWithoutCallbacksOnlyPressAndClose) {
    dialogs->ShowYesNo("t", "m", nullptr, nullptr, nullptr);
    DialogYesNo* yesNo = dialogs->dialogYesNo.Get();
    yesNo->No();
    EXPECT_EQ(Presses(), 1);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    dialogs->ShowYesNo("t", "m", nullptr, nullptr, nullptr);
    yesNo->Close();
    EXPECT_EQ(Presses(), 2);
    EXPECT_EQ(dialogs->CurrentDialog.Get(), nullptr);
    EXPECT_FALSE(BlurOn());
}

// Being replaced counts as being dismissed: the close callback runs once. No button was pressed,
// so the press sound stays silent.
TEST_F(DialogTest, OpeningAnotherDialogOverTheYesNoRunsItsCloseCallbackButNotYesOrNo) {
    std::string ran;
    dialogs->ShowYesNo(
        "t", "m", [&] { ran += "yes"; }, [&] { ran += "no"; }, [&] { ran += "close"; });
    dialogs->ShowDialogOptions();
    EXPECT_EQ(ran, "close");
    EXPECT_EQ(dialogs->CurrentDialog.Get(), dialogs->dialogOptions.Get());
    EXPECT_EQ(Presses(), 0);
}

TEST_F(DialogTest, EachDialogShowsTheContentOfTheThemeInForceFirstAmongItsSiblings) {
    // Opens each dialog once so that all three exist and the pointers collected below are not
    // null. Each opening closes the one before.
    dialogs->ShowYesNo("t", "m", nullptr, nullptr, nullptr);
    dialogs->ShowDialogOptions();
    dialogs->ShowDialogThemes();
    std::vector<DialogInterface*> all = {dialogs->dialogYesNo.Get(), dialogs->dialogOptions.Get(),
                                         dialogs->dialogThemes.Get()};
    // The content fields are declared in the separate dialog types, so each type is tried in turn
    // and whatever is left is taken to be the themes dialog. The return type is spelled out
    // because a braced pair cannot be deduced.
    auto contents = [](DialogInterface* d) -> std::pair<SceneNode*, SceneNode*> {
        if (auto* y = dynamic_cast<DialogYesNo*>(d)) return {y->Content_Default.Get(), y->Content_Candy.Get()};
        if (auto* o = dynamic_cast<DialogOptions*>(d)) return {o->Content_Default.Get(), o->Content_Candy.Get()};
        auto* t = dynamic_cast<DialogThemes*>(d);
        return {t->Content_Default.Get(), t->Content_Candy.Get()};
    };
    // Candy, Default, Candy crosses the change in both directions, so content left over from the
    // previous theme would be noticed.
    for (Enums::Themes theme : {Enums::Themes::Candy, Enums::Themes::Default, Enums::Themes::Candy}) {
        // The theme is set before the dialog is shown, because opening is the moment at which the
        // content is chosen.
        table->gamePlay->GameThemes = theme;
        const bool candy = theme == Enums::Themes::Candy;
        for (DialogInterface* dialog : all) {
            if (dynamic_cast<DialogYesNo*>(dialog))
                dialogs->ShowYesNo("t", "m", nullptr, nullptr, nullptr);
            else if (dynamic_cast<DialogOptions*>(dialog))
                dialogs->ShowDialogOptions();
            else
                dialogs->ShowDialogThemes();
            auto [contentDefault, contentCandy] = contents(dialog);
            EXPECT_EQ(contentCandy->ActiveSelf(), candy);
            EXPECT_EQ(contentDefault->ActiveSelf(), !candy);
            // The visible content must also be moved to the front of the sibling list, not just
            // activated.
            EXPECT_EQ((candy ? contentCandy : contentDefault)->SiblingIndex(), 0);
        }
    }
}

TEST_F(DialogTest, WithoutAGamePlayTheDialogKeepsWhicheverContentIsActive) {
    dialogs->ShowDialogThemes();
    DialogThemes* themes = dialogs->dialogThemes.Get();
    themes->Hide();
    // Candy is made the active content by hand, so a fallback to Default on the next opening would
    // be seen.
    themes->Content_Default->SetActive(false);
    themes->Content_Candy->SetActive(true);
    table->gamePlay->Node()->Destroy();
    // The node has been destroyed, so the table's own pointer is cleared too, and the frame runs
    // without it.
    table->gamePlay = nullptr;
    table->Frames(1);
    ASSERT_EQ(GamePlay::Instance(), nullptr);

    dialogs->ShowDialogThemes();
    EXPECT_FALSE(themes->Content_Default->ActiveSelf());
    EXPECT_TRUE(themes->Content_Candy->ActiveSelf());
    EXPECT_TRUE(IsOpenAnimation(*themes));
}

// Uses the dialog fixture unchanged. Each kind of switch is an array, and the tests use different
// indexes to show that each element works.
class OptionsSwitchesTest : public DialogTest {};

// Just the integer 1 shows the hand switch as on. Other integers, a float 1.0, the string "1" and
// a missing key all show it as off.
TEST_F(OptionsSwitchesTest, SwitchesShowTheStoredHandAndTheSoundAndMusicFlagsWhenEnabled) {
    const struct {
        bool store;
        PreferenceStore::Value value;
        bool handOn;
    } cases[] = {{true, int32_t{1}, true}, {true, int32_t{0}, false}, {true, int32_t{2}, false},
                 {true, int32_t{-1}, false}, {true, 1.0f, false},     {true, std::string("1"), false},
                 {false, int32_t{0}, false}};
    // Sound and music get opposite values that swap on each row, so a switch wired to the wrong
    // flag fails at once.
    bool flag = false;
    for (const auto& c : cases) {
        PreferenceStore& store = engine.Preferences();
        // The key is removed first, so a row that stores nothing is not read with the value of the
        // row before.
        store.DeleteKey("RightHanded");
        if (c.store) {
            if (auto* i = std::get_if<int32_t>(&c.value)) store.SetInt("RightHanded", *i);
            if (auto* f = std::get_if<float>(&c.value)) store.SetFloat("RightHanded", *f);
            if (auto* s = std::get_if<std::string>(&c.value)) store.SetString("RightHanded", *s);
        }
        Contains::IsSoundOn = flag;
        Contains::IsMusicOn = !flag;
        flag = !flag;
        DialogOptions* options = OpenOptions();
        ASSERT_NE(options, nullptr);
        for (const auto& toggle : options->Handle) EXPECT_EQ(toggle->IsOn(), c.handOn);
        for (const auto& toggle : options->Sound) EXPECT_EQ(toggle->IsOn(), Contains::IsSoundOn);
        for (const auto& toggle : options->Music) EXPECT_EQ(toggle->IsOn(), Contains::IsMusicOn);
        options->Hide();
        // The close is completed so that the node goes inactive; the next row's opening then
        // enables the dialog again and makes it read the new values.
        FinishCloseAnimation(*options);
    }
    // Showing the state applied nothing: the stored hand is as it was.
    EXPECT_FALSE(engine.Preferences().HasKey("RightHanded"));
}

// The dialog is opened, fully closed and opened again. Binding on each opening would leave two
// listeners, and one flip would then be handled twice.
TEST_F(OptionsSwitchesTest, EverySwitchOfAnArrayIsBoundOnce) {
    DialogOptions* options = OpenOptions();
    options->Hide();
    FinishCloseAnimation(*options);
    OpenOptions();
    for (const auto* list : {&options->Handle, &options->Sound, &options->Music})
        for (const auto& toggle : *list) EXPECT_EQ(toggle->ListenerCount(), 1u);
}

TEST_F(OptionsSwitchesTest, HandSwitchStoresTheHandAndLaysTheTableOutAtOnceInLandscape) {
    DialogOptions* options = OpenOptions();
    ASSERT_FALSE(table->resolution->IsPortrait);
    options->Handle[1]->SetIsOn(true);  // the Candy content's switch works the same
    // The default passed is the opposite of the value expected, here 0 against 1 and below 1
    // against 0, so a missing key cannot pass for a stored one.
    EXPECT_EQ(engine.Preferences().GetInt("RightHanded", 0), 1);
    // No frame runs between the flip and these checks: the handler itself has to change the
    // layout.
    EXPECT_TRUE(table->gamePlay->LandscapeRightTransform->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->LandscapeLeftTransform->ActiveSelf());
    EXPECT_EQ(dialogs->CurrentDialog.Get(), options) << "the dialog stays open";

    options->Handle[1]->SetIsOn(false);
    EXPECT_EQ(engine.Preferences().GetInt("RightHanded", 1), 0);
    EXPECT_TRUE(table->gamePlay->LandscapeLeftTransform->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->LandscapeRightTransform->ActiveSelf());
}

TEST_F(OptionsSwitchesTest, HandSwitchInPortraitUsesThePortraitLayoutOfTheNewHand) {
    engine.SetScreenSize(800, 1280);
    // The new screen size is picked up during a frame, so orientation is checked after one has run
    // and before the dialog is opened.
    table->Frames(1);
    ASSERT_TRUE(table->resolution->IsPortrait);
    DialogOptions* options = OpenOptions();
    options->Handle[0]->SetIsOn(true);
    EXPECT_TRUE(table->gamePlay->PortraitRightTransform->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->PortraitLeftTransform->ActiveSelf());
    EXPECT_FALSE(table->gamePlay->LandscapeRightTransform->ActiveSelf());
}

// Switching back on 0.2 seconds into the fade-out must cancel it. Otherwise the old fade could
// still mute the player after the switch says on, which the full second of waiting would reveal.
TEST_F(OptionsSwitchesTest, SoundSwitchedOffAndOnWithinAFadeEndsWithTheSoundOn) {
    DialogOptions* options = OpenOptions();
    options->Sound[0]->SetIsOn(false);
    EXPECT_FALSE(Contains::IsSoundOn);
    table->Seconds(0.2f);
    options->Sound[0]->SetIsOn(true);
    EXPECT_TRUE(Contains::IsSoundOn);
    table->Seconds(1.0f);
    EXPECT_FALSE(table->sound->SoundPlayer->Mute());
    EXPECT_FLOAT_EQ(table->sound->SoundPlayer->Volume(), SoundSystems::SoundVolume);

    // Left alone, the same fade does reach the mute, within half a second.
    options->Sound[0]->SetIsOn(false);
    table->Seconds(0.5f);
    EXPECT_TRUE(table->sound->SoundPlayer->Mute());
}

TEST_F(OptionsSwitchesTest, MusicSwitchMutesAndRestoresTheMusic) {
    DialogOptions* options = OpenOptions();
    options->Music[1]->SetIsOn(false);
    EXPECT_FALSE(Contains::IsMusicOn);
    table->Seconds(0.5f);
    EXPECT_TRUE(table->sound->MusicPlayer->Mute());
    options->Music[1]->SetIsOn(true);
    EXPECT_TRUE(Contains::IsMusicOn);
    table->Seconds(0.5f);
    EXPECT_FALSE(table->sound->MusicPlayer->Mute());
    // Lifting the mute is not enough: the volume has to climb back from the fade to its normal
    // level.
    EXPECT_FLOAT_EQ(table->sound->MusicPlayer->Volume(), SoundSystems::MusicVolume);
}

}  // namespace
