// The full-screen blur behind dialogs and banners; a scene without one simply has none.

#include "play/game_play.h"

void GamePlay::EnableBlur() {
    if (BlurEffect* effect = blur.Get()) effect->SetBlurEnabled(true);
}

void GamePlay::DisableBlur() {
    if (BlurEffect* effect = blur.Get()) effect->SetBlurEnabled(false);
}
