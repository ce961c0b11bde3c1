/*
 * Writes the game's numbers into the display's texts and runs the end-of-game banner. Score, moves
 * and deal are pushed in by callers, while the time is polled from TimeSystem by a repeating call
 * that Start sets up. EnableWin and EnableLose show the banner and start a timer, and RestartGame
 * does nothing until that timer has called ReadyRestart. Views that are not set and systems that
 * do not exist are skipped, so a partly wired display still updates the rest.
 */
#include "ui/hud_system.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/statistics_system.h"
#include "play/time_system.h"
#include "services/sound_systems.h"
#include "ui/touch_event_system.h"

namespace {
constexpr float kFadeSeconds = 0.4f;
constexpr float kBarRestY = 0.0f;

void SetActive(const Ref<SceneNode>& node, bool active) {
    if (SceneNode* n = node.Get()) n->SetActive(active);
}

void SetAllTexts(const std::vector<Ref<TextView>>& texts, const std::string& value) {
    for (const Ref<TextView>& text : texts)
        if (TextView* view = text.Get()) view->SetText(value);
}

// Empty views are skipped, but the asset is not checked: a theme record with a null sprite hands
// that null on to the setter. One template serves both images and meshes because the setter
// decides which call is made.
template <typename View, typename Asset, typename Setter>
void SetAll(const std::vector<Ref<View>>& views, const Asset* asset, Setter set) {
    for (const Ref<View>& view : views)
        if (View* v = view.Get()) set(*v, asset);
}
}  // namespace

void HudSystem::Start() {
    InvokeRepeating("UpdateTimeDisplay", 0.0f, 1.0f, [this] { UpdateTimeDisplay(); });
    UpdateMove(0);
    UpdateScore(0);
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the number is 0, which UpdateDeal turns into an empty text.
    UpdateDeal(game ? game->deals.current : 0);
}

void HudSystem::OnDestroy() {
    Singleton<HudSystem>::OnDestroy();
    // The timers' lambdas capture this, so no pending call may outlive the object.
    CancelInvoke();
}

void HudSystem::EnableWin() {
    if (TextView* line = UIWinLine.Get()) {
        const StatisticsSystem* stats = StatisticsSystem::Instance();
        const std::string records = stats ? statistics::RecordLine(stats->LastRecords()) : std::string();
        // Written anew at each win, so a win without records goes back to winLine and does not
        // keep the records of an earlier one.
        line->text = records.empty() ? winLine : records;
    }
    SetActive(UIBanner, true);
    SetActive(UIWin, true);
    SetActive(UILose, false);
    SetActive(UICelebration, true);
    if (FadeGroup* group = HudUI.Get()) {
        // The playing display vanishes at once after a win.
        group->Node()->SetActive(false);
        GetEngine().Tweens().FadeGroupAlpha(group, 0.0f, kFadeSeconds);
    }
    if (GamePlay* play = GamePlay::Instance()) play->EnableBlur();
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlayerMusic(Enums::MusicIndex::WinMusic, false);
    Invoke("ReadyRestart", kRestartLockSeconds, [this] { ReadyRestart(); });
}

void HudSystem::EnableLose() {
    SetActive(UIBanner, true);
    SetActive(UIWin, false);
    SetActive(UILose, true);
    SetActive(UICelebration, false);
    // After a loss the playing display stays active and fades out.
    if (FadeGroup* group = HudUI.Get()) GetEngine().Tweens().FadeGroupAlpha(group, 0.0f, kFadeSeconds);
    if (GamePlay* play = GamePlay::Instance()) play->EnableBlur();
    if (SoundSystems* sound = SoundSystems::Instance()) sound->PlayerMusic(Enums::MusicIndex::LoseMusic, false);
    Invoke("ReadyRestart", kRestartLockSeconds, [this] { ReadyRestart(); });
}

void HudSystem::ReadyRestart() { IsReadyRestart = true; }

void HudSystem::RestartGame() {
    // A request during the lock is dropped, not remembered: the player has to ask again once the
    // lock is over.
    if (!IsReadyRestart) return;
    if (TouchEventSystem* touch = TouchEventSystem::Instance()) touch->DoRestartGame();
}

namespace {
// Killing without completing first: a bar still sliding turns back from where it stands.
void SlideBars(const std::vector<Ref<SceneNode>>& bars, float localY) {
    TweenSystem& tweens = Engine::Get().Tweens();
    for (const Ref<SceneNode>& bar : bars) {
        SceneNode* node = bar.Get();
        if (!node) continue;
        // The old slide has to end before the new one starts, or two tweens would pull the same
        // bar towards different heights.
        tweens.Kill(node, false);
        tweens.LocalMoveY(node, localY, kFadeSeconds);
    }
}
}  // namespace

bool HudSystem::IsMenuSettingsOpen() const {
    const AnimationController* menu = menuSettings.Get();
    // A menu that is not set counts as closed. TableFocus asks this before it lets the keyboard
    // play.
    return menu && menu->GetBool("IsAppear");
}

void HudSystem::EnableBar() { SlideBars(barMenu, HudSystem::kBarRaisedY); }
void HudSystem::DisableBar() { SlideBars(barMenu, kBarRestY); }

void HudSystem::UpdateScore(int param) { SetAllTexts(UIScoreDisplay, "Score: " + std::to_string(param)); }

void HudSystem::UpdateMove(int param) { SetAllTexts(UIMoveDisplay, "Moves: " + std::to_string(param)); }

void HudSystem::UpdateDeal(uint64_t number) {
    // For example 17 gives "Deal 17", while 0 clears whatever number stood there before.
    SetAllTexts(UIDealDisplay, number ? "Deal " + std::to_string(number) : std::string());
}

void HudSystem::UpdateTimeDisplay() {
    TimeSystem* clock = TimeSystem::Instance();
    if (!clock) return;
    SetAllTexts(UITimeDisplay, clock->GetTimeDisplay());
}

void HudSystem::UpdateSprite(Enums::Themes style) {
    // The first record for the style wins, and later duplicates are ignored. A style without a
    // record leaves the images as they are. The pointer refers into spriteContents, so that vector
    // must not change before the last SetAll.
    const UISpriteContents* contents = nullptr;
    for (const UISpriteContents& record : spriteContents) {
        if (record.StyleId == style) {
            contents = &record;
            break;
        }
    }
    if (!contents) return;

    // The backgrounds are meshes that take a material, while the other images take a sprite, hence
    // two setters.
    auto setSprite = [](ImageView& view, const Sprite* sprite) { view.SetSprite(sprite); };
    auto setMaterial = [](MeshView& view, const Material* material) { view.SetMaterial(material); };
    SetAll(imageContents.ImageHint, contents->spriteHint, setSprite);
    SetAll(imageContents.ImageRestart, contents->spriteRestart, setSprite);
    SetAll(imageContents.ImageUndo, contents->spriteUndo, setSprite);
    SetAll(imageContents.ImageResultCards, contents->spriteResultCards, setSprite);
    SetAll(imageContents.ImageThemes, contents->spriteTheme, setSprite);
    SetAll(imageContents.PortraitBackground, contents->spritePortraitBackground, setMaterial);
    SetAll(imageContents.LandscapeBackground, contents->spriteLandscapeBackground, setMaterial);
    SetAll(imageContents.ResetCards, contents->spriteResetCards, setSprite);
}
