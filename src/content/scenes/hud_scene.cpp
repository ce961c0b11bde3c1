/*
 * Builds the in-game screen interface as one node tree and connects it to the managers that run
 * it. BuildHud adds the layers in drawing order: the bands with the settings menu, the blur, the
 * mode choice, the banner, then the dialogs, so moving a call changes what covers or blurs what.
 * While building, the helpers hand the views that must change later to HudSystem, the blur to
 * GamePlay and the dialog templates to DialogSystem. Taps mostly travel the other way, through
 * small lambdas that look up TouchEventSystem at the moment of the press.
 */
#include "content/scenes/hud_scene.h"

#include <string>

#include "content/assets/game_art.h"
#include "content/assets/game_sounds.h"
#include "content/assets/palette.h"
#include "content/components/hud_button.h"
#include "content/components/mode_choice_panel.h"
#include "content/components/restart_gate.h"
#include "content/components/screen_anchor.h"
#include "content/components/theme_look.h"
#include "content/components/win_celebration.h"
#include "content/scenes/animations.h"
#include "content/scenes/dialog_templates.h"
#include "content/scenes/scene_names.h"
#include "content/scenes/screen_metrics.h"
#include "content/scenes/ui_kit.h"
#include "core/contains.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/toggle_view.h"
#include "play/game_play.h"
#include "ui/dialog_options.h"
#include "ui/dialog_system.h"
#include "ui/hud_init.h"
#include "ui/hud_system.h"
#include "ui/touch_event_system.h"

namespace content {

namespace {

constexpr TextStyle kBandText{19, TextAlign::Center, true};
// The top band's line sits a little high, leaving room under the clock for the deal's number.
constexpr float kBandLineY = -kTopBandPoints * 0.5f + 5;
constexpr TextStyle kDealText{11, TextAlign::Center, false};
constexpr float kDealY = -kTopBandPoints + 8;
constexpr TextStyle kButtonCaption{11, TextAlign::Center, true};
constexpr TextStyle kPanelTitle{28, TextAlign::Center, true};
constexpr TextStyle kPanelLine{16, TextAlign::Center, false};
constexpr TextStyle kMenuLabel{18, TextAlign::Left, false};

// The bottom row, left to right; the undo sits under the right thumb.
constexpr float kButtonStep = kButtonPoints + 16;
float ButtonX(int slot) { return (static_cast<float>(slot) - 2.5f) * kButtonStep; }
// The menu is as big as its panel piece.
constexpr float kMenuButtonWidth = 210.0f;

// Theme 0 is the default look and theme 1 the candy one, the same order in which BuildBanner fills
// its two panels.
Color Text(int theme) { return PaletteFor(theme).text; }
Color Muted(int theme) { return PaletteFor(theme).mutedText; }

// Asked for at each press instead of being captured at build time. The result can be null, so the
// handlers test it and a press without an instance does nothing.
TouchEventSystem* Touch() { return TouchEventSystem::Instance(); }

// edgeY is 1 for the top edge and -1 for the bottom one. The offset pulls the centre half a height
// inwards: a band 60 high sits at -30 from the top edge or at +30 from the bottom one. The width
// of 1 is just a start, since stretchWidth takes over.
SceneNode* Band(const char* name, SceneNode* parent, float edgeY, float height) {
    SceneNode* band = MakeNode(name, parent);
    AddImage(band, nullptr, {1, height, 0}, PaletteFor(0).band);
    ThemedColors(band, PaletteFor(0).band, PaletteFor(1).band);
    ScreenAnchor* anchor = AnchorToScreen(band, 0, edgeY, {0, -edgeY * height * 0.5f, 0});
    anchor->stretchWidth = true;
    return band;
}

// themedIcon is false for the themes, restart, hint and undo icons. Those are the four that
// BuildBottomBand hands to HudSystem, which holds a sprite of each for both themes; the menu and
// options icons pass true and are not handed over.
ButtonParts HudButtonWithIcon(SceneNode* row, const char* name, int slot, const char* icon, const char* caption,
                              bool themedIcon, std::function<void()> onClick) {
    ButtonParts b = MakeButton(row, name, Piece::Button, {ButtonX(slot), 0, 0}, std::move(onClick));
    AddIcon(b, icon, {0, 7, 0}, 32, themedIcon);
    AddCaption(b, caption, {0, -20, 0}, kButtonCaption, ButtonTone::Secondary);
    return b;
}

// The texts are siblings of the band, not its children, and each is anchored to the screen by
// itself. They are created after the band so that they are drawn over it.
void BuildTopBand(SceneNode* playing, HudSystem* hud) {
    Band("TopBand", playing, 1, kTopBandPoints);
    const float y = kBandLineY;
    // Copies of the centred style that differ in alignment alone. Score grows rightwards from 16
    // points inside the left edge and moves grows leftwards from 16 points inside the right edge,
    // so longer numbers do not run off the screen.
    TextStyle left = kBandText, right = kBandText;
    left.align = TextAlign::Left;
    right.align = TextAlign::Right;
    TextView* score = AddText(playing, "Score", "Score: 0", {}, left, Text(0), Text(1));
    AnchorToScreen(score->Node(), -1, 1, {16, y, 0});
    TextView* time = AddText(playing, "Time", "Time: 00:00", {}, kBandText, Text(0), Text(1));
    AnchorToScreen(time->Node(), 0, 1, {0, y, 0});
    TextView* moves = AddText(playing, "Moves", "Moves: 0", {}, right, Text(0), Text(1));
    AnchorToScreen(moves->Node(), 1, 1, {-16, y, 0});
    // The deal's number, quiet under the clock.
    TextView* deal = AddText(playing, "Deal", "", {}, kDealText, Muted(0), Muted(1));
    AnchorToScreen(deal->Node(), 0, 1, {0, kDealY, 0});
    if (!hud) return;
    hud->UIDealDisplay.emplace_back(deal);
    hud->UIScoreDisplay.emplace_back(score);
    hud->UITimeDisplay.emplace_back(time);
    hud->UIMoveDisplay.emplace_back(moves);
}

// The switches show the state they change each time the menu comes up.
void SyncMenuSwitches(SceneNode* bar) {
    // Sets the switch without notifying, because its listener is a DialogOptions handler that
    // would otherwise run as if the player had changed the setting. A name that is not found is
    // passed over.
    auto set = [&](const char* name, bool on) {
        if (SceneNode* n = bar->FindChild(name))
            if (auto* toggle = n->GetComponent<ToggleView>()) toggle->SetIsOnWithoutNotify(on);
    };
    set("HandSwitch", Contains::IsRightHanded());
    set("SoundSwitch", Contains::IsSoundOn);
    set("MusicSwitch", Contains::IsMusicOn);
}

// A button across the menu, as wide as the longest caption needs.
void MenuButton(SceneNode* bar, const char* name, const char* caption, float y, std::function<void()> onClick) {
    // MakeButton sizes the button for the stock piece, so both sizes are replaced afterwards. The
    // plate's picture includes the piece's padding on both sides and the button's own size leaves
    // it out: with a pad of 10 the picture would be 230 wide and the button 210.
    ButtonParts b = MakeButton(bar, name, Piece::WideButton, {0, y, 0}, std::move(onClick));
    const PieceSize& plate = SizeOf(Piece::WideButton);
    b.plate->size = {kMenuButtonWidth + 2 * plate.pad, plate.height + 2 * plate.pad, 0};
    b.button->size = {kMenuButtonWidth, plate.height, 0};
    AddCaption(b, caption, {}, {17, TextAlign::Center, true}, ButtonTone::Secondary);
}

// The settings menu: quick switches for the hand, the sound and the music, the way to the
// statistics, and the question whether the game can still be won.
void BuildSettingsMenu(SceneNode* playing, HudSystem* hud, SceneNode* dismiss, AnimationController*& menuOut) {
    // The slot holds the screen position and the bar inside it is what slides, so the anchor and
    // the animation do not write to the same node. BuildPlayingScreen finds this node by the name
    // "MenuSlot" for the keyboard focus.
    SceneNode* slot = MakeNode("MenuSlot", playing);
    const PieceSize& menuPanel = SizeOf(Piece::MenuPanel);
    // Height of the open menu's centre above the screen's bottom edge: the band, a gap of 8, then
    // half the panel. The slot is placed lower than this by kBarRaisedY, so a bar raised by that
    // amount ends exactly here.
    const float openY = kBottomBandPoints + 8 + menuPanel.height * 0.5f;
    // Lines up the panel's left edge with that of the first button: the button's centre less half
    // its width gives the edge, and half the panel's width leads from there to the panel's centre.
    ScreenAnchor* anchor =
        AnchorToScreen(slot, 0, -1, {ButtonX(0) - kButtonPoints * 0.5f + menuPanel.width * 0.5f, openY - HudSystem::kBarRaisedY, 0});
    anchor->keepInsideWidth = menuPanel.width;
    auto* menu = slot->AddComponent<AnimationController>();

    SceneNode* bar = MakeNode("SettingsMenu", slot);
    auto* fade = bar->AddComponent<FadeGroup>();
    SceneNode* panel = MakeNode("Panel", bar);
    AddPiece(panel, Piece::MenuPanel);
    AddText(bar, "Title", "Settings", {0, 119, 0}, {19, TextAlign::Center, true}, Text(0), Text(1));

    struct Row {
        const char* label;
        // Also the key by which SyncMenuSwitches finds the switch among the bar's children. A name
        // changed here must be changed there too, or the switch no longer follows the setting.
        const char* name;
        void (*handler)(bool);
        float y;
    };
    const Row rows[] = {{"Right-handed", "HandSwitch", &DialogOptions::OnHandleChanged, 77},
                        {"Sound", "SoundSwitch", &DialogOptions::OnSoundChanged, 33},
                        {"Music", "MusicSwitch", &DialogOptions::OnMusicChanged, -11}};
    for (const Row& row : rows) {
        AddText(bar, std::string(row.name) + "Label", row.label, {-105, row.y, 0}, kMenuLabel, Text(0), Text(1));
        ToggleView* toggle = MakeSwitch(bar, row.name, {78, row.y, 0});
        toggle->AddListener(row.handler);
    }
    MenuButton(bar, "StatisticsButton", "Statistics", -60, [] {
        if (TouchEventSystem* t = Touch()) t->TouchDialogStatistics();
    });
    MenuButton(bar, "CanIWinButton", "Can I still win?", -116, [] {
        if (TouchEventSystem* t = Touch()) t->TouchCanIStillWin();
    });
    if (hud) hud->barMenu.emplace_back(bar);
    // The callback is kept by the menu's animation, so it holds a Ref and tests it instead of
    // relying on a bare pointer to the bar.
    Ref<SceneNode> barRef = bar;
    InstallMenuSlide(*menu, *bar, *fade, dismiss, [barRef] {
        if (SceneNode* b = barRef.Get()) SyncMenuSwitches(b);
    });
    menuOut = menu;
}

void BuildBottomBand(SceneNode* playing, HudSystem* hud) {
    Band("BottomBand", playing, -1, kBottomBandPoints);
    // BuildPlayingScreen looks this row up by the name "BottomBar" to give the keyboard focus its
    // buttons.
    SceneNode* row = MakeNode("BottomBar", playing);
    AnchorToScreen(row, 0, -1, {0, kBottomBandPoints * 0.5f, 0});

    // Under the menu, over the buttons: a tap beside the open menu closes it.
    SceneNode* dismiss = MakeNode("MenuDismiss", playing);
    auto* dismissButton = dismiss->AddComponent<HudButton>();
    // A scale of 1 keeps the full-screen button from shrinking under the finger, and without a tab
    // stop the keyboard passes over it.
    dismissButton->pressedScale = 1.0f;
    dismissButton->tabStop = false;
    StretchOverScreen(dismiss);
    // Filled in by BuildSettingsMenu. The dismiss node has to exist before that call, to be passed
    // in and to lie under the menu, while its click handler needs the finished menu and is
    // therefore set after it.
    AnimationController* menu = nullptr;
    BuildSettingsMenu(playing, hud, dismiss, menu);
    if (hud) hud->menuSettings = menu;
    Ref<AnimationController> menuRef = menu;
    dismiss->GetComponent<HudButton>()->onClick = [menuRef] {
        if (TouchEventSystem* t = Touch()) t->TouchHideMenuSettings(menuRef.Get());
    };

    HudButtonWithIcon(row, "MenuButton", 0, "menu", "Menu", true, [menuRef] {
        TouchEventSystem* t = Touch();
        AnimationController* m = menuRef.Get();
        if (!t || !m) return;
        // The controller's own flag decides between hiding and showing, so there is no second
        // record of the menu's state to keep in step.
        if (m->GetBool("IsAppear")) {
            t->TouchHideMenuSettings(m);
            return;
        }
        t->TouchShowMenuSettings(m);
    });
    ButtonParts themes = HudButtonWithIcon(row, "ThemesButton", 1, "themes", "Themes", false, [] {
        // The one handler in this row that plays the press sound itself; it calls
        // DoShowDialogThemes directly, where the others go through a Touch method.
        PlayPressSound();
        if (TouchEventSystem* t = Touch()) t->DoShowDialogThemes();
    });
    HudButtonWithIcon(row, "OptionsButton", 2, "options", "Options", true, [] {
        if (TouchEventSystem* t = Touch()) t->TouchDialogOptions();
    });
    ButtonParts restart = HudButtonWithIcon(row, "RestartButton", 3, "restart", "Restart", false, [] {
        if (TouchEventSystem* t = Touch()) t->TouchRestartGame();
    });
    ButtonParts hint = HudButtonWithIcon(row, "HintButton", 4, "hint", "Hint", false, [] {
        if (TouchEventSystem* t = Touch()) t->TouchHintGame();
    });
    ButtonParts undo = HudButtonWithIcon(row, "UndoButton", 5, "undo", "Undo", false, [] {
        if (TouchEventSystem* t = Touch()) t->TouchUndo();
    });
    if (!hud) return;
    hud->imageContents.ImageThemes.emplace_back(themes.icon);
    hud->imageContents.ImageRestart.emplace_back(restart.icon);
    hud->imageContents.ImageHint.emplace_back(hint.icon);
    hud->imageContents.ImageUndo.emplace_back(undo.icon);
}

// Dims what lies behind it and takes the taps that land on it. It comes without a click action;
// BuildCelebration gives the banner's veil one.
SceneNode* Veil(SceneNode* parent) {
    SceneNode* veil = MakeNode("Veil", parent);
    AddImage(veil, nullptr, {1, 1, 0}, PaletteFor(0).dim);
    ThemedColors(veil, PaletteFor(0).dim, PaletteFor(1).dim);
    auto* veilButton = veil->AddComponent<HudButton>();
    veilButton->pressedScale = 1.0f;
    veilButton->tabStop = false;
    StretchOverScreen(veil);
    return veil;
}

// The blocker is created before the panel and has no click action, so a tap beside the two buttons
// is taken and leads nowhere: the player has to choose. BuildPlayingScreen finds the node by the
// name "ModePanel" to list it as an overlay for the keyboard focus.
void BuildModePanel(SceneNode* hudRoot) {
    SceneNode* panel = MakeNode("ModePanel", hudRoot);
    panel->AddComponent<FadeGroup>();
    panel->AddComponent<ModeChoicePanel>();
    SceneNode* blocker = MakeNode("Blocker", panel);
    auto* blockerButton = blocker->AddComponent<HudButton>();
    blockerButton->pressedScale = 1.0f;
    blockerButton->tabStop = false;
    StretchOverScreen(blocker);
    AddPiece(MakeNode("Panel", panel), Piece::ModePanel);
    AddText(panel, "Title", "Choose a game", {0, 92, 0}, kPanelTitle, Text(0), Text(1));
    AddText(panel, "Subtitle", "How many cards does the stock turn?", {0, 56, 0}, kPanelLine, Muted(0), Muted(1));

    struct Choice {
        const char* name;
        const char* title;
        const char* line;
        float x;
        // A pointer to a member function, so that one loop and one lambda serve both buttons.
        void (TouchEventSystem::*command)();
    };
    const Choice choices[] = {{"EasyButton", "Easy", "One card", -95, &TouchEventSystem::TouchGameEasy},
                              {"HardButton", "Hard", "Three cards", 95, &TouchEventSystem::TouchGameHard}};
    for (const Choice& c : choices) {
        // Copied out of the row because the lambda lives on after this function returns, when the
        // local table is gone.
        auto command = c.command;
        ButtonParts b = MakeButton(panel, c.name, Piece::ModeButton, {c.x, -36, 0}, [command] {
            if (TouchEventSystem* t = Touch()) (t->*command)();
        });
        AddCaption(b, c.title, {0, 12, 0}, {28, TextAlign::Center, true}, ButtonTone::Primary);
        AddText(b.node, "Line", c.line, {0, -22, 0}, {15, TextAlign::Center, false}, PaletteFor(0).primaryText,
                PaletteFor(1).primaryText);
    }
}

// The banner's restart: a quiet plate with a line that fills while the restart is locked,
// then the bright main button (RestartGate switches them).
void BuildNewGameButton(SceneNode* banner, Ref<WinCelebration> celebration) {
    constexpr TextStyle caption{20, TextAlign::Center, true};
    constexpr float kLineWidth = 112, kLineHeight = 4, kLineY = -14;
    SceneNode* again = MakeNode("NewGameButton", banner, {0, -96, 0});
    auto* button = again->AddComponent<HudButton>();
    const PieceSize& plate = SizeOf(Piece::WidePrimary);
    button->size = {plate.width, plate.height, 0};
    // The celebration is skipped before the restart is asked for. Its Ref is tested first, so a
    // restart still goes ahead when the celebration no longer exists.
    button->onClick = [celebration] {
        if (WinCelebration* c = celebration.Get()) c->Skip();
        if (HudSystem* h = HudSystem::Instance()) h->RestartGame();
    };

    SceneNode* waiting = MakeNode("Waiting", again);
    // The quiet plate is given the view size of the bright one, so the button keeps its outline
    // when RestartGate changes from one look to the other.
    AddPiece(waiting, Piece::WideButton)->size = PieceViewSize(Piece::WidePrimary);
    const UiPalette d = PaletteFor(0), c = PaletteFor(1);
    // Raised by 4 to leave room for the progress line at -14; the caption of the ready look has no
    // line below it and stays centred.
    AddText(waiting, "Caption", "New game", {0, 4, 0}, caption, d.secondaryText, c.secondaryText);
    SceneNode* track = MakeNode("ProgressTrack", waiting, {0, kLineY, 0});
    AddImage(track, nullptr, {kLineWidth, kLineHeight, 0}, d.trackOff);
    ThemedColors(track, d.trackOff, c.trackOff);
    SceneNode* line = MakeNode("Progress", waiting, {0, kLineY, 0});
    ImageView* fill = AddImage(line, nullptr, {kLineWidth, kLineHeight, 0}, d.primary);
    ThemedColors(line, d.primary, c.primary);
    // Starts empty, on top of a track of the same size and position, which shows how much is still
    // to fill.
    fill->fillAmount = 0;

    SceneNode* ready = MakeNode("Ready", again);
    AddPiece(ready, Piece::WidePrimary);
    AddText(ready, "Caption", "New game", {}, caption, d.primaryText, c.primaryText);

    auto* gate = again->AddComponent<RestartGate>();
    gate->waitLook = waiting;
    gate->progress = fill;
    gate->readyLook = ready;
}

// Over the veil, under the banner's panel; a tap anywhere on the banner skips it.
WinCelebration* BuildCelebration(SceneNode* banner, SceneNode* veil) {
    SceneNode* node = MakeNode("Celebration", banner);
    node->SetActive(false);  // before its component: it plays each time it is switched on
    auto* celebration = node->AddComponent<WinCelebration>();
    // Kept by address, so the sounds must outlive this component.
    celebration->sparkle = &FinishSounds(banner->GetEngine()).sparkle;
    const PieceSize& panel = SizeOf(Piece::BannerPanel);
    // Half the panel's width and height, measured from the centre: a panel 300 wide gives 150 to
    // either side. It is set before Build() runs, so the value is there for it.
    celebration->hiddenBehind = {panel.width * 0.5f, panel.height * 0.5f, 0};
    celebration->Build();
    Ref<WinCelebration> ref = celebration;
    veil->GetComponent<HudButton>()->onClick = [ref] {
        if (WinCelebration* c = ref.Get()) c->Skip();
    };
    return celebration;
}

void BuildBanner(SceneNode* hudRoot, HudSystem* hud) {
    SceneNode* banner = MakeNode("Banner", hudRoot);
    // The veil is an argument, so it is created before the body of BuildCelebration runs and ends
    // up beneath the celebration. The panels come after both and cover them.
    WinCelebration* celebration = BuildCelebration(banner, Veil(banner));
    SceneNode* panels[2] = {MakeNode("PanelDefault", banner), MakeNode("PanelCandy", banner)};
    for (int theme = 0; theme < 2; ++theme) AddPieceOfTheme(panels[theme], Piece::BannerPanel, theme);
    auto* init = banner->AddComponent<HudInit>();
    init->Default_Style = panels[0];
    init->Candy_Style = panels[1];

    // Win and Lose put their titles and lines at the same heights, 104 and 68, so just one of them
    // may be visible at a time. HudSystem receives both nodes below to switch between them.
    SceneNode* win = MakeNode("Win", banner);
    AddText(win, "Title", "You won!", {0, 104, 0}, {34, TextAlign::Center, true}, Text(0), Text(1));
    TextView* winLine = AddText(win, "Line", "Every card is home", {0, 68, 0}, kPanelLine, Muted(0), Muted(1));
    SceneNode* lose = MakeNode("Lose", banner);
    AddText(lose, "Title", "No more moves", {0, 104, 0}, {30, TextAlign::Center, true}, Text(0), Text(1));
    AddText(lose, "Line", "The cards are stuck this time", {0, 68, 0}, kPanelLine, Muted(0), Muted(1));

    const TextStyle stat{19, TextAlign::Center, false};
    TextView* score = AddText(banner, "Score", "Score: 0", {0, 28, 0}, stat, Text(0), Text(1));
    TextView* moves = AddText(banner, "Moves", "Moves: 0", {0, 2, 0}, stat, Text(0), Text(1));
    TextView* time = AddText(banner, "Time", "Time: 00:00", {0, -24, 0}, stat, Text(0), Text(1));

    BuildNewGameButton(banner, celebration);

    // Hides the finished banner with everything in it until HudSystem switches it on.
    banner->SetActive(false);
    if (!hud) return;
    hud->UIBanner = banner;
    hud->UIWin = win;
    hud->UIWinLine = winLine;
    hud->winLine = winLine->text;
    hud->UILose = lose;
    // The celebration's node has its own switch and was turned off when built, so showing the
    // banner does not start it; it has to be switched on separately.
    hud->UICelebration = celebration->Node();
    // These join the lists that BuildTopBand has already added to, so the band and the banner are
    // both reached through the same list of displays.
    hud->UIScoreDisplay.emplace_back(score);
    hud->UIMoveDisplay.emplace_back(moves);
    hud->UITimeDisplay.emplace_back(time);
}

}  // namespace

HudParts BuildHud(HudSystem* hud, GamePlay* play) {
    HudParts parts;
    parts.root = SceneNode::Create(hud->GetEngine(), kHudRoot);
    parts.root->renderSpace = RenderSpace::Screen;

    SceneNode* playing = MakeNode("Playing", parts.root);
    auto* group = playing->AddComponent<FadeGroup>();
    BuildTopBand(playing, hud);
    BuildBottomBand(playing, hud);
    // This group sits on the parent of both bands, the button row and the settings menu, so they
    // fade together. The mode choice, the banner and the dialogs are outside it and keep their own
    // opacity.
    if (hud) hud->HudUI = group;

    // Everything drawn before it is blurred while it is on: the table and the bands.
    auto* blur = MakeNode("Blur", parts.root)->AddComponent<BlurEffect>();
    blur->enabled = true;  // behind the mode choice; off once a mode is chosen
    if (play) play->blur = blur;

    // Built after the blur so that the panel, and the banner after it, stay sharp over the blurred
    // table.
    BuildModePanel(parts.root);
    BuildBanner(parts.root, hud);

    // Comes after the banner so that a dialog is drawn above it; BuildPlayingScreen later adds the
    // button ring on top of this layer.
    SceneNode* dialogs = MakeNode("Dialogs", parts.root);
    parts.dialogs = dialogs->AddComponent<DialogSystem>();
    parts.dialogs->templateDialogYesNo = DialogYesNoTemplate();
    parts.dialogs->templateDialogOptions = DialogOptionsTemplate();
    parts.dialogs->templateDialogHelp = DialogHelpTemplate();
    parts.dialogs->templateDialogStatistics = DialogStatisticsTemplate();
    parts.dialogs->templateDialogThemes = DialogThemesTemplate();
    parts.dialogs->templateDialogAnswer = DialogAnswerTemplate();
    return parts;
}

}  // namespace content
