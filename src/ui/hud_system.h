#pragma once
// HudSystem: the score, move and time texts, the menu bars, the end-of-game banner and
// its restart, and the themed images of the display.

#include <cstdint>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/render/texture.h"
#include "platform/ui/animation_controller.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/mesh_view.h"
#include "platform/ui/text_view.h"

class SceneNode;

struct UIImageContents {
    std::vector<Ref<ImageView>> ImageUndo;
    std::vector<Ref<ImageView>> ImageHint;
    std::vector<Ref<ImageView>> ImageRestart;
    std::vector<Ref<ImageView>> ImageThemes;
    std::vector<Ref<ImageView>> ImageResultCards;
    std::vector<Ref<ImageView>> ResetCards;
    std::vector<Ref<MeshView>> PortraitBackground;
    std::vector<Ref<MeshView>> LandscapeBackground;
};

struct UISpriteContents {
    Enums::Themes StyleId = Enums::Themes::Default;
    const Sprite* spriteUndo = nullptr;
    const Sprite* spriteRestart = nullptr;
    const Sprite* spriteHint = nullptr;
    const Sprite* spriteTheme = nullptr;
    const Sprite* spriteResultCards = nullptr;
    const Sprite* spriteResetCards = nullptr;
    const Material* spritePortraitBackground = nullptr;
    const Material* spriteLandscapeBackground = nullptr;
};

class HudSystem : public Singleton<HudSystem> {
public:
    // How far the settings bar rises (EnableBar) to sit above the bottom band, in HUD points.
    static constexpr float kBarRaisedY = 200.0f;

    // The banner allows its restart this long after it was shown.
    static constexpr float kRestartLockSeconds = 4.0f;

    std::vector<Ref<TextView>> UITimeDisplay;
    std::vector<Ref<TextView>> UIScoreDisplay;
    std::vector<Ref<TextView>> UIMoveDisplay;
    // The number of the deal on the table, so a player can send a friend the same game.
    std::vector<Ref<TextView>> UIDealDisplay;
    Ref<SceneNode> UIBanner;
    Ref<SceneNode> UIWin;
    // The win banner's second line: its own text, or the records the win set.
    Ref<TextView> UIWinLine;
    std::string winLine;
    Ref<SceneNode> UILose;
    // Under the banner: the win's short celebration, switched on with the win banner.
    Ref<SceneNode> UICelebration;
    Ref<FadeGroup> HudUI;
    std::vector<Ref<SceneNode>> barMenu;
    // The settings menu's slide, shown while its "IsAppear" is true.
    Ref<AnimationController> menuSettings;
    UIImageContents imageContents;
    std::vector<UISpriteContents> spriteContents;
    bool IsReadyRestart = false;

    void Start() override;
    void OnDestroy() override;

    void EnableWin();
    void EnableLose();
    void ReadyRestart();
    void RestartGame();
    bool IsMenuSettingsOpen() const;
    void EnableBar();
    void DisableBar();
    void UpdateScore(int param);
    void UpdateMove(int param);
    void UpdateTimeDisplay();
    void UpdateDeal(uint64_t number);  // 0: no number known, nothing shown
    void UpdateSprite(Enums::Themes style);
};
