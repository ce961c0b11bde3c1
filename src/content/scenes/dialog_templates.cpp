/*
 * Builds the node trees of the game's dialogs in code. Each builder first calls BuildFrame,
 * directly or through MessageFrame, for the veil, the window, one content node per theme and the
 * open and close motion. It then hands the dialog component the nodes, texts and switches it will
 * change later, and adds buttons that call back into that component. Panels and texts exist once
 * per theme, under the two contents; buttons and switches exist once, on the window, and serve
 * both.
 */
#include "content/scenes/dialog_templates.h"

#include "content/assets/game_art.h"
#include "content/assets/palette.h"
#include "content/components/hud_button.h"
#include "content/components/screen_anchor.h"
#include "content/components/theme_look.h"
#include "content/scenes/animations.h"
#include "content/scenes/ui_kit.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/toggle_view.h"
#include "content/keys/key_help.h"
#include "ui/dialog_answer.h"
#include "ui/dialog_help.h"
#include "ui/dialog_options.h"
#include "ui/dialog_statistics.h"
#include "ui/dialog_themes.h"
#include "ui/dialog_yes_no.h"

namespace content {

namespace {

constexpr TextStyle kTitle{26, TextAlign::Center, true};
constexpr TextStyle kMessage{17, TextAlign::Center, false};
constexpr TextStyle kRowLabel{19, TextAlign::Left, false};
constexpr TextStyle kButtonText{19, TextAlign::Center, true};
// Seven rows run from 136 down to 136 - 6 * 40 = -104. These heights do not follow the panel's
// size, as the title and the buttons of BuildOptions do, so a panel of another height needs them
// set anew.
constexpr float kOptionsFirstRowY = 136;
constexpr float kOptionsRowStep = 40;

// What BuildFrame hands to a builder. The pointers are borrowed from the scene and serve only
// while the dialog is being built; callbacks that run later hold Refs. The index into contents is
// the theme number.
struct DialogFrame {
    SceneNode* root = nullptr;
    SceneNode* window = nullptr;
    SceneNode* contents[2] = {nullptr, nullptr};  // Content_Default, Content_Candy
    AnimationController* controller = nullptr;
    FadeGroup* fade = nullptr;
};

// The parts every dialog has; the dialog component comes first on the root.
template <typename Dialog>
DialogFrame BuildFrame(const char* name, SceneNode* parent, Piece panel, Dialog*& dialog) {
    // dialog is an output: callers pass a null pointer, whose type decides which component is
    // added, and get it back set. It has to exist before the controller can be stored in it and
    // before the motion is installed.
    DialogFrame f;
    f.root = SceneNode::Create(name, parent);
    dialog = f.root->AddComponent<Dialog>();
    f.controller = f.root->AddComponent<AnimationController>();
    f.fade = f.root->AddComponent<FadeGroup>();
    dialog->controller = f.controller;

    // The veil hangs on the root and not on the window, so the scaling of the window as it opens
    // or closes does not shrink it.
    SceneNode* veil = MakeNode("Veil", f.root);
    AddImage(veil, nullptr, {1, 1, 0}, PaletteFor(0).dim);
    ThemedColors(veil, PaletteFor(0).dim, PaletteFor(1).dim);
    auto* veilButton = veil->AddComponent<HudButton>();
    veilButton->pressedScale = 1.0f;  // takes the taps meant for the table
    // It is a button only to catch taps and has no action, so the keyboard has no reason to stop
    // at it.
    veilButton->tabStop = false;
    StretchOverScreen(veil);

    f.window = MakeNode("Window", f.root);
    const char* names[2] = {"Content_Default", "Content_Candy"};
    for (int theme = 0; theme < 2; ++theme) {
        f.contents[theme] = MakeNode(names[theme], f.window);
        SceneNode* back = MakeNode("Panel", f.contents[theme]);
        AddPieceOfTheme(back, panel, theme);
    }
    // One content at a time may be active, or both panels and both sets of texts would show on top
    // of each other. A new dialog starts with theme 0.
    f.contents[1]->SetActive(false);
    // Comes after the parts it needs, and also puts the new dialog in its closed state, with alpha
    // 0.
    InstallDialogMotion(*f.controller, *f.window, *f.fade, *dialog);
    return f;
}

// A text in both contents, each in its theme's colour.
void AddThemedTexts(DialogFrame& f, const std::string& name, const std::string& text, const Vec3& at,
                    const TextStyle& style, std::vector<Ref<TextView>>* into = nullptr) {
    // When into is given it receives one Ref per theme, Default first and Candy second, so for a
    // list that starts empty the index is the theme number. Fixed texts leave it null.
    for (int theme = 0; theme < 2; ++theme) {
        TextView* view = AddPlainText(f.contents[theme], name, text, at, style, PaletteFor(theme).text);
        if (into) into->emplace_back(view);
    }
}

ButtonParts CloseButton(DialogFrame& f, const Vec3& at, std::function<void()> onClick) {
    // Made on the window, outside both contents, so a change of theme neither hides it nor needs a
    // second one.
    ButtonParts close = MakeButton(f.window, "CloseButton", Piece::CloseButton, at, std::move(onClick));
    AddIcon(close, "close", {}, 20);
    return close;
}

ButtonParts WideButton(DialogFrame& f, const std::string& name, const std::string& text, bool primary, const Vec3& at,
                       std::function<void()> onClick) {
    // The one flag picks both the background piece and the tone of the caption, which keeps the
    // two matched.
    const ButtonTone tone = primary ? ButtonTone::Primary : ButtonTone::Secondary;
    ButtonParts b =
        MakeButton(f.window, name, primary ? Piece::WidePrimary : Piece::WideButton, at, std::move(onClick));
    AddCaption(b, text, {}, kButtonText, tone);
    return b;
}

// The small dialog of a title and a message, with room for a row of buttons under them.
template <typename Dialog>
DialogFrame MessageFrame(const char* name, SceneNode* parent, Dialog*& dialog) {
    // Title and message are built empty. The dialog gets Refs to both versions of each, and has to
    // fill both for the text to be right in either theme.
    DialogFrame f = BuildFrame(name, parent, Piece::DialogPanel, dialog);
    dialog->Content_Default = f.contents[0];
    dialog->Content_Candy = f.contents[1];
    AddThemedTexts(f, "Title", "", {0, 78, 0}, kTitle, &dialog->UITitle);
    AddThemedTexts(f, "Message", "", {0, 22, 0}, kMessage, &dialog->UIMessage);
    return f;
}

SceneNode* BuildYesNo(SceneNode* parent) {
    DialogYesNo* dialog = nullptr;
    DialogFrame f = MessageFrame("DialogYesNo", parent, dialog);

    // The button callbacks outlive this function, so they capture a Ref by value instead of the
    // local pointer. Once the dialog is gone the Ref gives null and a late tap does nothing.
    Ref<DialogYesNo> self = dialog;
    WideButton(f, "NoButton", "No", false, {-95, -68, 0}, [self] {
        if (DialogYesNo* d = self.Get()) d->No();
    });
    WideButton(f, "YesButton", "Yes", true, {95, -68, 0}, [self] {
        if (DialogYesNo* d = self.Get()) d->Yes();
    });
    CloseButton(f, {166, 91, 0}, [self] {
        if (DialogYesNo* d = self.Get()) d->Close();
    });
    return f.root;
}

// Drawn as the yes/no dialog is, with one OK in place of the two choices.
SceneNode* BuildAnswer(SceneNode* parent) {
    DialogAnswer* dialog = nullptr;
    DialogFrame f = MessageFrame("DialogAnswer", parent, dialog);
    Ref<DialogAnswer> self = dialog;
    // Centred at x = 0, on the same height as the yes/no pair, which stands 95 points to either
    // side.
    WideButton(f, "OkButton", "OK", true, {0, -68, 0}, [self] {
        PlayPressSound();
        if (DialogAnswer* d = self.Get()) d->Close();
    });
    CloseButton(f, {166, 91, 0}, [self] {
        PlayPressSound();
        if (DialogAnswer* d = self.Get()) d->Close();
    });
    return f.root;
}

SceneNode* BuildOptions(SceneNode* parent) {
    DialogOptions* dialog = nullptr;
    DialogFrame f = BuildFrame("DialogOptions", parent, Piece::OptionsPanel, dialog);
    dialog->Content_Default = f.contents[0];
    dialog->Content_Candy = f.contents[1];
    // Heights count from the middle of the window, up being positive. So top - 43 lies 43 points
    // under the panel's upper edge, and -top + 63 lies 63 points above the lower one.
    const float top = SizeOf(Piece::OptionsPanel).height * 0.5f;
    AddThemedTexts(f, "Title", "Options", {0, top - 43, 0}, kTitle);

    // into points at the dialog's own list for that option, so the loop below can store each
    // switch where it belongs. A further option takes one more entry, a step lower, and room in
    // the panel above the Themes button.
    struct Row {
        const char* label;
        const char* name;
        std::vector<Ref<ToggleView>>* into;
        float y;
    };
    // The rows from the top, one step apart; the panel is sized for them.
    const Row rows[] = {{"Right-handed", "HandToggle", &dialog->Handle, kOptionsFirstRowY},
                        {"Sound", "SoundToggle", &dialog->Sound, kOptionsFirstRowY - kOptionsRowStep},
                        {"Music", "MusicToggle", &dialog->Music, kOptionsFirstRowY - 2 * kOptionsRowStep},
                        {"Four-colour suits", "FourColoursToggle", &dialog->FourColours,
                         kOptionsFirstRowY - 3 * kOptionsRowStep},
                        {"Large indices", "LargeIndicesToggle", &dialog->LargeIndices,
                         kOptionsFirstRowY - 4 * kOptionsRowStep},
                        {"Reduced motion", "ReducedMotionToggle", &dialog->ReducedMotion,
                         kOptionsFirstRowY - 5 * kOptionsRowStep},
                        {"Winnable deals only", "WinnableDealsToggle", &dialog->WinnableDealsOnly,
                         kOptionsFirstRowY - 6 * kOptionsRowStep}};
    for (const Row& row : rows) {
        // The label is made twice, in each theme's colour, but the switch only once. Its list in
        // the dialog therefore gains a single entry.
        AddThemedTexts(f, std::string(row.label) + "Label", row.label, {-160, row.y, 0}, kRowLabel);
        row.into->emplace_back(MakeSwitch(f.window, row.name, {128, row.y, 0}));
    }
    // The dialog lives in its engine's scene: the engine outlives the callback.
    dialog->OnCardFacesChanged = [engine = &dialog->GetEngine()] { RefreshArtForFaceOptions(*engine); };

    Ref<DialogOptions> self = dialog;
    WideButton(f, "ThemesButton", "Themes", false, {0, -top + 63, 0}, [self] {
        PlayPressSound();
        if (DialogOptions* d = self.Get()) d->ShowThemesDialog();
    });
    CloseButton(f, {166, top - 34, 0}, [self] {
        PlayPressSound();
        if (DialogOptions* d = self.Get()) d->Hide();
    });
    return f.root;
}

constexpr TextStyle kInUse{15, TextAlign::Center, true};
constexpr float kTileY = -20;
constexpr float kMarkRing = 6;  // points of ring around the tile in use

// The mark of the theme in use: a ring in the primary colour around its tile, drawn
// behind it, and "In use" under it.
SceneNode* CurrentThemeMark(DialogFrame& f, const char* name, float x) {
    // The mark's node stands at the tile's centre, so the ring and the text are placed relative to
    // the tile. The ring is 2 * 6 = 12 points wider and higher than the tile, which leaves 6
    // points showing on each side.
    SceneNode* mark = MakeNode(std::string(name) + "Mark", f.window, {x, kTileY, 0});
    const Vec3 tile = PieceViewSize(Piece::ThemeTile);
    // The Candy tile is the palest: tinted, it keeps the primary colour's brightness.
    ImageView* ring = AddImage(mark, ArtSprite(mark->GetEngine(), PieceSpriteName(Piece::ThemeTile, 1)),
                               tile + Vec3(2 * kMarkRing, 2 * kMarkRing, 0), PaletteFor(0).primary);
    ThemedColors(ring->Node(), PaletteFor(0).primary, PaletteFor(1).primary);
    // Half the tile's height, the 6 points of the ring and 12 more: the text is placed 18 points
    // under the tile's lower edge.
    const float below = -SizeOf(Piece::ThemeTile).height * 0.5f - kMarkRing - 12;
    AddText(mark, "InUse", "In use", {0, below, 0}, kInUse, PaletteFor(0).primary, PaletteFor(1).primary);
    // Both marks start switched off; the dialog reaches them through CurrentThemeMarks.
    mark->SetActive(false);
    return mark;
}

// A theme's tile: its back and a face, fanned like a little pile.
void ThemeTile(DialogFrame& f, Ref<DialogThemes> self, int theme, const char* name, const char* caption, float x) {
    // The marks are stored in the order of the calls, so BuildThemes has to make tile 0 before
    // tile 1 for each position to match its theme. The mark comes before the button because the
    // ring belongs behind the tile.
    self->CurrentThemeMarks.emplace_back(CurrentThemeMark(f, name, x));
    // theme is captured by value, since the parameter is gone when the tile is tapped.
    ButtonParts tile = MakeButton(f.window, name, Piece::ThemeTile, {x, kTileY, 0}, [self, theme] {
        if (DialogThemes* d = self.Get()) d->ChangeTheme(theme);
    });
    const Vec3 cardSize{72, 100.8f, 0};
    // The back stands 34 points to the left of the face and 16 higher. Both pictures are those of
    // the tile's own theme, whichever theme is in use, so the player sees what the choice brings.
    SceneNode* back = MakeNode("Back", tile.node, {-17, 26, 0});
    AddImage(back, ArtSprite(back->GetEngine(), BackSpriteName(theme)), cardSize);
    SceneNode* face = MakeNode("Face", tile.node, {17, 10, 0});
    AddImage(face, ArtSprite(face->GetEngine(), FaceSpriteName(theme, 2, 13)), cardSize);
    AddCaption(tile, caption, {0, -80, 0}, kButtonText, ButtonTone::Secondary);
}

SceneNode* BuildThemes(SceneNode* parent) {
    DialogThemes* dialog = nullptr;
    DialogFrame f = BuildFrame("DialogThemes", parent, Piece::ThemesPanel, dialog);
    dialog->Content_Default = f.contents[0];
    dialog->Content_Candy = f.contents[1];
    AddThemedTexts(f, "Title", "Themes", {0, 128, 0}, kTitle);
    Ref<DialogThemes> self = dialog;
    ThemeTile(f, self, 0, "DefaultTheme", "Default", -95);
    ThemeTile(f, self, 1, "CandyTheme", "Candy", 95);
    CloseButton(f, {176, 131, 0}, [self] {
        PlayPressSound();
        if (DialogThemes* d = self.Get()) d->Hide();
    });
    return f.root;
}

constexpr TextStyle kHelpKeys{15, TextAlign::Left, true};
constexpr TextStyle kHelpLine{15, TextAlign::Left, false};
constexpr float kHelpTop = 104;
constexpr float kHelpStep = 18;

SceneNode* BuildHelp(SceneNode* parent) {
    DialogHelp* dialog = nullptr;
    DialogFrame f = BuildFrame("DialogHelp", parent, Piece::OptionsPanel, dialog);
    dialog->Content_Default = f.contents[0];
    dialog->Content_Candy = f.contents[1];
    AddThemedTexts(f, "Title", "Keys", {0, 140, 0}, kTitle);
    // The table's twelve lines run from 104 down to 104 - 11 * 18 = -94, with the OK button
    // centred at -142. Each line added to the table takes 18 points of that gap, so check the room
    // here when it grows.
    float y = kHelpTop;
    for (const KeyHelpLine& line : KeyHelpLines()) {
        // The key text is part of the node names, which keeps them distinct from line to line. The
        // keys start at x = -172 and the descriptions at -40, so a key text has 132 points before
        // it runs into its description.
        AddThemedTexts(f, std::string("Keys ") + line.keys, line.keys, {-172, y, 0}, kHelpKeys);
        AddThemedTexts(f, std::string("Does ") + line.keys, line.does, {-40, y, 0}, kHelpLine);
        y -= kHelpStep;
    }
    Ref<DialogHelp> self = dialog;
    WideButton(f, "OkButton", "OK", true, {0, -142, 0}, [self] {
        PlayPressSound();
        if (DialogHelp* d = self.Get()) d->Hide();
    });
    CloseButton(f, {166, 141, 0}, [self] {
        PlayPressSound();
        if (DialogHelp* d = self.Get()) d->Hide();
    });
    return f.root;
}

constexpr TextStyle kColumnHead{18, TextAlign::Center, true};
constexpr TextStyle kFigureLabel{16, TextAlign::Left, false};
constexpr TextStyle kFigure{16, TextAlign::Center, false};

// A row a mode: the figures of Easy and Hard side by side under their names.
SceneNode* BuildStatistics(SceneNode* parent) {
    DialogStatistics* dialog = nullptr;
    DialogFrame f = BuildFrame("DialogStatistics", parent, Piece::OptionsPanel, dialog);
    dialog->Content_Default = f.contents[0];
    dialog->Content_Candy = f.contents[1];
    AddThemedTexts(f, "Title", "Statistics", {0, 140, 0}, kTitle);
    constexpr float kLabelX = -170, kEasyX = 55, kHardX = 135, kHeadY = 104, kFirstRowY = 78, kRowStep = 23;
    AddThemedTexts(f, "EasyHead", "Easy", {kEasyX, kHeadY, 0}, kColumnHead);
    AddThemedTexts(f, "HardHead", "Hard", {kHardX, kHeadY, 0}, kColumnHead);
    // The row number indexes both kRowNames and values, so a label and its figures stay paired.
    // Row 0 stands at 78 and row 3 at 78 - 3 * 23 = 9.
    for (size_t row = 0; row < DialogStatistics::kRowNames.size(); ++row) {
        const std::string name = DialogStatistics::kRowNames[row];
        const float y = kFirstRowY - kRowStep * static_cast<float>(row);
        AddThemedTexts(f, name + "Label", name, {kLabelX, y, 0}, kFigureLabel);
        // The second index is the mode, 0 for Easy and 1 for Hard. Each entry is a list of two
        // texts, one per theme, built empty for the dialog to fill.
        AddThemedTexts(f, name + "Easy", "", {kEasyX, y, 0}, kFigure, &dialog->values[row][0]);
        AddThemedTexts(f, name + "Hard", "", {kHardX, y, 0}, kFigure, &dialog->values[row][1]);
    }

    Ref<DialogStatistics> self = dialog;
    WideButton(f, "ResetButton", "Reset", false, {0, -132, 0}, [self] {
        PlayPressSound();
        if (DialogStatistics* d = self.Get()) d->AskReset();
    });
    CloseButton(f, {166, 141, 0}, [self] {
        PlayPressSound();
        if (DialogStatistics* d = self.Get()) d->Hide();
    });
    return f.root;
}

}  // namespace

// These functions are the only way to the builders, which are local to this source file. The name
// given to each template is the same as the one its builder gives the root node, so change both
// together.
NodeTemplate DialogStatisticsTemplate() { return NodeTemplate("DialogStatistics", &BuildStatistics); }
NodeTemplate DialogYesNoTemplate() { return NodeTemplate("DialogYesNo", &BuildYesNo); }
NodeTemplate DialogOptionsTemplate() { return NodeTemplate("DialogOptions", &BuildOptions); }
NodeTemplate DialogThemesTemplate() { return NodeTemplate("DialogThemes", &BuildThemes); }
NodeTemplate DialogHelpTemplate() { return NodeTemplate("DialogHelp", &BuildHelp); }
NodeTemplate DialogAnswerTemplate() { return NodeTemplate("DialogAnswer", &BuildAnswer); }

}  // namespace content
