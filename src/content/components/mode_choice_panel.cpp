#include "content/components/mode_choice_panel.h"

#include "platform/scene_node.h"
#include "platform/ui/fade_group.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "ui/touch_event_system.h"

namespace content {

void ModeChoicePanel::OnEnable() {
    RegisterSystem::OnEnable();
    closing_ = false;
}

void ModeChoicePanel::OnUpdate() {
    if (closing_) return;
    // The mode of the last game is still set until this game's start has run.
    GamePlay* play = GamePlay::Instance();
    GameManager* game = GameManager::Instance();
    if (!play || !play->IsStarted() || !game || game->ModeGame == Enums::ModeGame::None) return;
    closing_ = true;
    // A resumed game never asks for its mode: the panel goes at once, without its fade.
    if (play->IsResumedGame) {
        Node()->SetActive(false);
        play->DisableBlur();
        return;
    }
    auto* group = Node()->GetComponent<FadeGroup>();
    TouchEventSystem* touch = TouchEventSystem::Instance();
    if (touch && group) {
        touch->TouchDisableFadeGroup(group);
    } else {
        Node()->SetActive(false);
        play->DisableBlur();
    }
}

}  // namespace content
