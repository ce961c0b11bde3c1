/*
 * Builds the dialogs and the loading screen that the UI tests need, in code instead of from scene
 * data. Each template holds a function that creates a fresh node tree whenever a dialog is
 * instantiated, and the three of them share one helper for the common root. A test hands the
 * templates to the dialog system before opening a dialog, then reads the animator flags and
 * finishes the close animation by hand. The loading screen is built separately, straight into an
 * engine.
 */
#pragma once
// Dialog templates like the scene's (controller, one content per theme, texts and
// switches), the scene's hook at the end of a close animation, and a loading screen.

#include <string>

#include "platform/engine.h"
#include "platform/node_template.h"
#include "platform/scene_node.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"
#include "platform/ui/toggle_view.h"
#include "services/loading_behaviour.h"
#include "ui/dialog_options.h"
#include "ui/dialog_system.h"
#include "ui/dialog_themes.h"
#include "ui/dialog_yes_no.h"

namespace ui_test {

// T must have the controller and the two content fields. The controller and the dialog sit on the
// same root, and the contents are its children, so destroying the root removes the whole dialog.
template <typename T>
T* DialogRoot(SceneNode* parent, const std::string& name) {
    SceneNode* root = SceneNode::Create(name, parent);
    auto* animation = root->AddComponent<AnimationController>();
    auto* dialog = root->AddComponent<T>();
    dialog->controller = animation;
    dialog->Content_Default = SceneNode::Create("Content_Default", root);
    dialog->Content_Candy = SceneNode::Create("Content_Candy", root);
    return dialog;
}

inline NodeTemplate YesNoTemplate() {
    return NodeTemplate("DialogYesNo", [](SceneNode* parent) {
        auto* dialog = DialogRoot<DialogYesNo>(parent, "DialogYesNo");
        // The default theme is filled first, so index 0 of each list is the default view and index
        // 1 the candy one.
        for (SceneNode* content : {dialog->Content_Default.Get(), dialog->Content_Candy.Get()}) {
            dialog->UITitle.emplace_back(SceneNode::Create("Title", content)->AddComponent<TextView>());
            dialog->UIMessage.emplace_back(SceneNode::Create("Message", content)->AddComponent<TextView>());
        }
        return dialog->Node();
    });
}

inline NodeTemplate OptionsTemplate() {
    return NodeTemplate("DialogOptions", [](SceneNode* parent) {
        auto* dialog = DialogRoot<DialogOptions>(parent, "DialogOptions");
        // Each theme gets its own three switches, so every list ends up with two entries in the
        // same theme order. The node called "Hand" is the one that goes into Handle.
        for (SceneNode* content : {dialog->Content_Default.Get(), dialog->Content_Candy.Get()}) {
            dialog->Handle.emplace_back(SceneNode::Create("Hand", content)->AddComponent<ToggleView>());
            dialog->Sound.emplace_back(SceneNode::Create("Sound", content)->AddComponent<ToggleView>());
            dialog->Music.emplace_back(SceneNode::Create("Music", content)->AddComponent<ToggleView>());
        }
        return dialog->Node();
    });
}

inline NodeTemplate ThemesTemplate() {
    return NodeTemplate("DialogThemes",
                        [](SceneNode* parent) { return DialogRoot<DialogThemes>(parent, "DialogThemes")->Node(); });
}

// Call this before the first dialog is requested, since the system builds its dialogs from these
// templates.
inline void GiveTemplates(DialogSystem& dialogs) {
    dialogs.templateDialogYesNo = YesNoTemplate();
    dialogs.templateDialogOptions = OptionsTemplate();
    dialogs.templateDialogThemes = ThemesTemplate();
}

// Both flags are tested because they are separate parameters: with neither set, or with both, the
// dialog counts as neither opening nor closing.
inline bool IsOpenAnimation(const DialogInterface& dialog) {
    return dialog.controller->GetBool("IsOpen") && !dialog.controller->GetBool("IsClose");
}
inline bool IsCloseAnimation(const DialogInterface& dialog) {
    return !dialog.controller->GetBool("IsOpen") && dialog.controller->GetBool("IsClose");
}

// The scene's close animation ends by calling OnCompletedHide.
inline void FinishCloseAnimation(DialogInterface& dialog) { dialog.OnCompletedHide(); }

// A kept loading screen, as the start-up scene has, inactive between loads.
struct LoadingScreen {
    // Plain pointers for the test's convenience; the nodes belong to the engine, so these must not
    // be used after the screen is destroyed.
    SceneNode* node = nullptr;
    FadeGroup* group = nullptr;
    ImageView* bar = nullptr;
    LoadingBehaviour* loading = nullptr;
};

inline LoadingScreen BuildLoadingScreen(Engine& engine) {
    LoadingScreen s;
    {
        // Directs the new nodes into the given engine. The inner block ends the scope before the
        // screen is switched off.
        Engine::BuildScope scope(engine);
        s.node = SceneNode::Create("LoadingScreen");
        s.node->renderSpace = RenderSpace::Screen;
        s.group = s.node->AddComponent<FadeGroup>();
        s.group->SetAlpha(0.0f);
        s.bar = SceneNode::Create("Bar", s.node)->AddComponent<ImageView>();
        s.loading = s.node->AddComponent<LoadingBehaviour>();
        // Keeps the screen alive across a scene load; otherwise it would vanish with the old scene
        // in the middle of the reload it is running.
        s.loading->IsPersistence = true;
        s.loading->canvasGroup = s.group;
        s.loading->UILoadingProcess = s.bar;
        s.loading->UILoadingInformation = SceneNode::Create("Info", s.node)->AddComponent<TextView>();
    }
    // Switched off only after everything is attached and wired, which leaves it in its resting
    // state: inactive, with alpha 0.
    s.node->SetActive(false);
    return s;
}

}  // namespace ui_test
