#pragma once
// What the art keeps: a drawn set of pictures (ArtBatch) and, per engine, the sprites,
// the textures they live in and the worker drawing the next set (ArtStore).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_data_properties.h"
#include "content/art/atlas_packer.h"
#include "content/assets/game_art.h"
#include "content/assets/ui_pieces.h"
#include "platform/background_task.h"
#include "platform/render/texture.h"

namespace content {

class ArtShelf;

struct ArtBatch {
    ArtSizes sizes;
    bool loadingOnly = false;
    art::Atlas atlas;
    std::vector<art::NamedImage> singles;        // the backgrounds, a texture each
    std::map<std::string, PiecePicture> slices;  // the stretching pieces' ends (no pixels)
    // Pictures of the theme not drawn whole: each shows the named picture of the other.
    std::vector<std::pair<std::string, std::string>> standIns;
};

struct ArtStore {
    // A set drawing beside the frames (on a thread where the build has them); waited for
    // before the store goes.
    struct Worker {
        ArtSizes sizes;
        ArtBatch result;
        BackgroundTask task;  // last: it goes (waiting for the thread) before what it writes
    };

    // Sprites by name; a map never moves its elements, so the pointers stay valid.
    std::map<std::string, Sprite> sprites;
    // Texture ids of the pictures in the engine's registry, so a redraw updates them.
    std::vector<uint32_t> loadingPages;
    std::vector<uint32_t> pages;
    std::map<std::string, uint32_t> singles;
    ArtSizes applied;
    std::unique_ptr<Worker> pending;
    std::optional<ArtSizes> queued;         // a redraw asked for while another one was drawing
    std::optional<ArtBatch> drawn;          // the worker's set, not applied yet
    std::shared_ptr<ArtShelf> shelf;        // sets lent by other engines, when given one
    // One record per face and theme, pointing at the sprites; cards point at them.
    std::array<std::array<CardDataProperties, 52>, 2> faces{};
    bool facesMade = false;

    ~ArtStore() { pending.reset(); }  // the worker first: it writes into this store's batch
};

}  // namespace content
