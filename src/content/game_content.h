#pragma once
// The game's content: the art drawn at start-up, the synthesised sounds and music, the
// scenes (the start-up scene and "PlayingScreen") and what the keys do. The app installs
// it into an engine and starts the game (the same for every backend); the backend tells it
// when the screen size changes.

#include <cstdint>
#include <memory>
#include <string>

class Engine;
namespace content {
class ArtShelf;
}

struct GameContentOptions {
    uint64_t seed = 0;     // 0: seeded from the clock by the app; tests give a fixed seed
    bool dealAsked = false;  // the player asked for this deal (--seed, a link): dealt as it is
    bool silent = false;   // skip synthesising sound and music (tests, screenshots)
    // Pictures drawn for other engines of the program, lent to this one (the tests share
    // one shelf); null: the pictures are drawn for this engine and live in its registry.
    std::shared_ptr<content::ArtShelf> artShelf;
};

// Draws the art at the current screen size, synthesises the audio, registers the scenes
// and the key commands.
void InstallGameContent(Engine& engine, const GameContentOptions& options = {});
// Opens the start-up scene; from there the loading screen brings up "PlayingScreen".
void StartGame(Engine& engine);
// Frames the table for the new size and redraws the art when the pixel size of a card
// changed a lot. The backend calls it after Engine::SetScreenSize.
void OnScreenResized(Engine& engine);
