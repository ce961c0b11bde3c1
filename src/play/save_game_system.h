#pragma once
// SaveGameSystem: keeps the game in progress between runs. After every completed action
// (once no card flies, no undo runs and nothing is dragged) it writes the table as a
// SavedGame when the table changed; a new deal, a won or lost game and a restart forget
// it. At the start of a game, GamePlay asks it to resume a saved game instead of dealing.
//
// The text goes to the engine's document store under kDocumentName, so the desktop keeps
// a file beside the settings and the browser a value of its local storage.

#include <cstdint>
#include <optional>
#include <string>

#include "core/register_system.h"
#include "play/saved_game.h"

class SaveGameSystem : public RegisterSystem {
public:
    static constexpr const char* kDocumentName = "saved-game.json";

    SaveGameSystem() { IsRegisterUpdateSystem = true; }
    static SaveGameSystem* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // The table as it stands, for the saved game. Meaningful while the game is played.
    static SavedGame Capture();
    // Lays out the saved table, its history, counters and clock, and puts the game in
    // play. False, touching nothing, when a manager is missing.
    static bool Restore(const SavedGame& game);

    // The stored game if there is one that can be read; one that cannot is set aside
    // (logged once) and nothing is returned.
    std::optional<SavedGame> LoadStored();
    // Writes the table now if the game is in play and settled; lands due flights first.
    void SaveNow();
    // A new deal: the stored game is removed; this one is saved once it is in play.
    void NewGameDealt();
    // The game is over (a win, a loss, a restart): the stored game is removed and nothing
    // more is saved from this scene.
    void Forget();

private:
    bool Settled() const;
    uint64_t TableKey() const;

    void Write();

    bool stopped_ = false;
    uint64_t savedKey_ = 0;
    static inline Ref<SaveGameSystem> instance_;
};
