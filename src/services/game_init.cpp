/*
 * Opens the game scene through a fading loading screen; without a LoadingBehaviour, does nothing.
 */
#include "services/game_init.h"

#include "core/contains.h"
#include "services/loading_behaviour.h"

void GameInit::Start() {
    if (LoadingBehaviour* loading = LoadingBehaviour::Instance())
        loading->ShowLoading(Contains::GamePlayScene, true, true, "");
}
