#pragma once
// DialogOptions: the hand, sound and music switches, the switches for easier-to-read
// cards and calm motion, the switch for winnable deals only, and the way to the themes
// dialog.

#include <functional>
#include <vector>

#include "platform/ui/toggle_view.h"
#include "ui/dialog_interface.h"

class DialogOptions : public DialogInterface {
public:
    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;
    std::vector<Ref<ToggleView>> Handle;
    std::vector<Ref<ToggleView>> Sound;
    std::vector<Ref<ToggleView>> Music;
    std::vector<Ref<ToggleView>> FourColours;
    std::vector<Ref<ToggleView>> LargeIndices;
    std::vector<Ref<ToggleView>> ReducedMotion;
    std::vector<Ref<ToggleView>> WinnableDealsOnly;
    // Set by the scene: draws the card faces again with the stored face settings.
    std::function<void()> OnCardFacesChanged;

    void OnEnable() override;
    void Start() override;
    void Show() override;
    void Close(std::function<void()> onClose) override;
    void ShowThemesDialog();

    // The switches' handlers, one each for the whole program.
    static void OnHandleChanged(bool value);
    static void OnSoundChanged(bool value);
    static void OnMusicChanged(bool value);
    static void OnReducedMotionChanged(bool value);
    static void OnWinnableDealsChanged(bool value);
};
