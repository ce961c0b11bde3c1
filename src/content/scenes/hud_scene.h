#pragma once
// The heads-up display, in screen points: the score, moves and time in the top band, the
// buttons in the bottom band, the settings menu that slides up from it, the blur, the
// mode choice before the deal, the win and lose banner, and the layer of the dialogs.

class SceneNode;
class HudSystem;
class GamePlay;
class DialogSystem;

namespace content {

struct HudParts {
    SceneNode* root = nullptr;
    DialogSystem* dialogs = nullptr;
};

// Builds the "HUD" root and fills in the HUD manager and the blur of GamePlay.
HudParts BuildHud(HudSystem* hud, GamePlay* play);

}  // namespace content
