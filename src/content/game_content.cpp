/*
 * Sets up an engine in a fixed order: random numbers, camera framing, the motion preference,
 * sound, art, keys and last the scene builders. StartGame loads the start-up scene under the name
 * registered here, so the install has to come first. A resize goes straight to FitScreen and
 * registers nothing again.
 */
#include "content/game_content.h"

#include "content/assets/game_art.h"
#include "content/assets/game_sounds.h"
#include "content/components/screen_fit.h"
#include "content/keys/key_commands.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/playing_scene.h"
#include "content/scenes/scene_names.h"
#include "content/scenes/startup_scene.h"
#include "core/contains.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_loader.h"

void InstallGameContent(Engine& engine, const GameContentOptions& options) {
    // A seed of 0 leaves the engine's generator as it is.
    if (options.seed != 0) engine.Rng().Seed(options.seed);
    // The art is drawn at the size the framed table needs.
    content::FitCameras(engine, content::DealtDepth());
    engine.SetReducedMotion(Contains::IsReducedMotion());
    content::StartSoundSynthesis(engine, options.silent);
    content::InstallArt(engine, options.artShelf);
    InstallKeyCommands(engine);
    // The engine outlives its scene loader, so the builders may hold on to it.
    engine.Scenes().Register(content::kStartupScene, [&engine] { content::BuildStartupScene(engine); });
    // Copied into the builder by value, since options is only borrowed for this call and may be
    // gone when the scene is built.
    const content::RunDeals deals{options.seed, options.dealAsked};
    engine.Scenes().Register(Contains::GamePlayScene, [&engine, deals] { content::BuildPlayingScreen(engine, deals); });
}

void StartGame(Engine& engine) { engine.Scenes().LoadScene(content::kStartupScene); }

void OnScreenResized(Engine& engine) { content::FitScreen(engine); }
