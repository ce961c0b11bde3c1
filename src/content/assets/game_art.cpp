#include "content/assets/game_art.h"

// Index
//   names          the sprite names of every picture
//   sizes          what the screen needs, and when a redraw is worth it
//   drawing        one batch of pictures (runs on the worker)
//   applying       textures of the engine's registry, sprites updated in place
//   worker         the background thread and the last batch kept for a new engine

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "content/art/atlas_packer.h"
#include "content/art/card_back.h"
#include "content/art/card_face.h"
#include "content/art/card_sprites.h"
#include "content/art/icons.h"
#include "content/art/pile_marks.h"
#include "content/art/table_background.h"
#include "content/assets/ui_pieces.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/screen_metrics.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/background_task.h"
#include "platform/memory_release.h"

namespace content {

// ---- names

std::string ThemeName(int theme) { return theme == 1 ? "candy" : "default"; }

std::string FaceSpriteName(int theme, int suit, int rank) {
    return "face/" + ThemeName(theme) + "/" + std::to_string(suit) + "/" + std::to_string(rank);
}
std::string BackSpriteName(int theme) { return "back/" + ThemeName(theme); }
std::string IconSpriteName(const char* iconName, int theme) {
    return std::string("icon/") + iconName + "/" + ThemeName(theme);
}
std::string PlaceSpriteName(const char* place, int theme) {
    return std::string("place/") + place + "/" + ThemeName(theme);
}
std::string GlowSpriteName(int theme) { return "glow/" + ThemeName(theme); }
std::string BackgroundSpriteName(bool portrait, int theme) {
    return std::string("background/") + (portrait ? "portrait/" : "landscape/") + ThemeName(theme);
}

namespace {

// Sprites by name; a map never moves its elements, so the pointers stay valid.
std::map<std::string, Sprite>& Sprites() {
    static std::map<std::string, Sprite> sprites;
    return sprites;
}

// ---- sizes

constexpr int kMinCardPx = 40;
constexpr int kMaxCardPx = 360;
constexpr int kMaxBackgroundPx = 1280;
// The backgrounds are soft light and fine grain: drawn at half the screen's pixels and
// stretched, they look the same and take a quarter of the memory.
constexpr float kBackgroundScale = 0.5f;
constexpr float kIconPoints = 34.0f;
// Panels and plates are soft shapes: beyond this many pixels a point they only cost
// memory (a dialog panel alone would take megabytes on a 4K screen).
constexpr float kMaxPieceScale = 2.0f;
constexpr float kMaxIconScale = 3.0f;
constexpr float kRedrawRatio = 1.25f;
constexpr float kBackgroundAspectTolerance = 0.15f;

bool RatioOff(float drawn, float wanted, float limit) {
    if (!(drawn > 0) || !(wanted > 0)) return drawn != wanted;
    const float r = wanted / drawn;
    return r > limit || r < 1.0f / limit;
}

// ---- drawing

struct Batch {
    ArtSizes sizes;
    art::Atlas atlas;
    std::vector<art::NamedImage> singles;  // the backgrounds, a texture each
    std::map<std::string, PiecePicture> slices;  // the stretching pieces' ends (no pixels)
};

Batch DrawBatch(const ArtSizes& s, bool loadingOnly) {
    Batch batch;
    batch.sizes = s;
    std::vector<art::NamedImage> images;
    for (int theme = 0; theme < 2; ++theme) {
        for (int p = 0; p < static_cast<int>(Piece::Count); ++p) {
            const auto piece = static_cast<Piece>(p);
            if (loadingOnly && !SizeOf(piece).forLoading) continue;
            PiecePicture picture = DrawPiece(piece, theme, std::min(s.pointScale, kMaxPieceScale));
            const std::string name = PieceSpriteName(piece, theme);
            images.push_back({name, std::move(picture.image)});
            if (picture.slice > 0) batch.slices[name] = std::move(picture);
        }
        if (loadingOnly) continue;

        const art::CardTheme look = art::MakeTheme(theme, s.faces);
        const int w = s.cardWidthPx, h = s.cardHeightPx;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                images.push_back({FaceSpriteName(theme, suit, rank), art::DrawCardFace(suit, rank, w, h, look)});
        images.push_back({BackSpriteName(theme), art::DrawCardBack(look, w, h)});
        images.push_back({PlaceSpriteName("foundation", theme), art::DrawFoundationPlace(look, w, h, 0)});
        images.push_back({PlaceSpriteName("tableau", theme), art::DrawTableauPlace(look, w, h)});
        images.push_back({PlaceSpriteName("stock", theme), art::DrawStockPlace(look, w, h)});
        images.push_back({PlaceSpriteName("waste", theme), art::DrawWastePlace(look, w, h)});
        images.push_back({GlowSpriteName(theme), art::DrawCardGlow(look, w, h, w * 0.12f).image});
        const float iconScale = std::min(s.pointScale, kMaxIconScale);
        const int iconPx = std::clamp(static_cast<int>(std::lround(kIconPoints * iconScale)), 16, 512);
        for (art::IconKind kind : art::kAllIcons)
            images.push_back({IconSpriteName(art::IconName(kind), theme), art::DrawIcon(kind, look, iconPx)});

        batch.singles.push_back({BackgroundSpriteName(false, theme),
                                 art::DrawTableBackground(look, s.landscapeWidthPx, s.landscapeHeightPx)});
        batch.singles.push_back(
            {BackgroundSpriteName(true, theme), art::DrawTableBackground(look, s.portraitWidthPx, s.portraitHeightPx)});
    }
    batch.atlas = art::PackAtlas(images);
    return batch;
}

// ---- applying

// Texture ids of the pictures in the engine's registry, so a redraw updates them.
struct Textures {
    uint64_t registry = 0;
    std::vector<uint32_t> loadingPages;
    std::vector<uint32_t> pages;
    std::map<std::string, uint32_t> singles;
    ArtSizes applied;
};

Textures& State() {
    static Textures state;
    return state;
}

// Textures of another (earlier) engine mean nothing to this one.
void AdoptRegistry(Engine& engine) {
    Textures& t = State();
    if (t.registry == engine.Textures().Serial()) return;
    t = Textures{};
    t.registry = engine.Textures().Serial();
    // Until they are drawn again the sprites show nothing rather than some other texture.
    for (auto& [name, sprite] : Sprites()) sprite.texture = 0;
}

uint32_t Upload(TextureRegistry& registry, std::vector<uint32_t>& ids, size_t index, Image image) {
    if (index < ids.size()) {
        registry.Update(ids[index], std::move(image));
    } else {
        ids.push_back(registry.Create(std::move(image)));
    }
    return ids[index];
}

void SetSprite(const std::string& name, uint32_t texture, int x, int y, int w, int h, int pageW, int pageH,
               const PiecePicture* slices = nullptr) {
    Sprite& sprite = Sprites()[name];
    sprite.name = name;
    sprite.texture = texture;
    sprite.pixelWidth = w;
    sprite.pixelHeight = h;
    sprite.sliceLeft = sprite.sliceRight = slices ? slices->slice : 0;
    sprite.sliceTop = sprite.sliceBottom = slices ? slices->sliceRows : 0;
    sprite.fullHeight = slices ? slices->fullHeight : 0;
    if (pageW <= 0 || pageH <= 0) {
        sprite.u0 = sprite.v0 = 0;
        sprite.u1 = sprite.v1 = 1;
        return;
    }
    sprite.u0 = static_cast<float>(x) / pageW;
    sprite.v0 = static_cast<float>(y) / pageH;
    sprite.u1 = static_cast<float>(x + w) / pageW;
    sprite.v1 = static_cast<float>(y + h) / pageH;
}

// With `consume` the batch's pictures move into the registry and the batch is left
// without pixels; otherwise they are copied, and the batch can be applied again.
void Apply(Engine& engine, Batch& batch, bool loadingOnly, bool consume) {
    AdoptRegistry(engine);
    TextureRegistry& registry = engine.Textures();
    Textures& t = State();
    std::vector<uint32_t>& ids = loadingOnly ? t.loadingPages : t.pages;
    auto take = [consume](Image& image) -> Image {
        if (consume) return std::move(image);
        return image;
    };

    struct PageSize {
        int width, height;
    };
    std::vector<uint32_t> pageIds;
    std::vector<PageSize> pageSizes;
    for (size_t i = 0; i < batch.atlas.pages.size(); ++i) {
        Image& page = batch.atlas.pages[i];
        pageSizes.push_back({page.width, page.height});
        pageIds.push_back(Upload(registry, ids, i, take(page)));
    }
    // Pages left over from a bigger set are emptied, not leaked at full size.
    for (size_t i = batch.atlas.pages.size(); i < ids.size(); ++i) registry.Update(ids[i], Image(1, 1));

    for (const art::AtlasEntry& e : batch.atlas.entries) {
        if (e.page < 0 || e.page >= static_cast<int>(pageIds.size())) {
            SetSprite(e.name, 0, 0, 0, 0, 0, 0, 0);
            continue;
        }
        const PageSize& page = pageSizes[static_cast<size_t>(e.page)];
        const auto slice = batch.slices.find(e.name);
        SetSprite(e.name, pageIds[static_cast<size_t>(e.page)], e.x, e.y, e.w, e.h, page.width, page.height,
                  slice == batch.slices.end() ? nullptr : &slice->second);
    }
    for (art::NamedImage& single : batch.singles) {
        const int w = single.image.width, h = single.image.height;
        auto it = t.singles.find(single.name);
        uint32_t id;
        if (it != t.singles.end()) {
            id = it->second;
            registry.Update(id, take(single.image));
        } else {
            id = registry.Create(take(single.image));
            t.singles[single.name] = id;
        }
        SetSprite(single.name, id, 0, 0, w, h, w, h);
    }
    if (!loadingOnly) {
        t.applied = batch.sizes;
        // The full set holds the loading screen's pieces too: their first pages are spare.
        for (uint32_t id : t.loadingPages) registry.Update(id, Image(1, 1));
    }
}

// ---- worker

struct Worker {
    BackgroundTask task;
    ArtSizes sizes;
    Batch result;
};

std::unique_ptr<Worker>& Pending() {
    static std::unique_ptr<Worker> pending;
    return pending;
}

// A redraw asked for while another one was still drawing.
std::optional<ArtSizes>& Queued() {
    static std::optional<ArtSizes> queued;
    return queued;
}

// The last full batch, so a new engine at the same sizes (a test, a restarted window)
// gets its pictures without drawing them again.
std::optional<Batch>& Cache() {
    static std::optional<Batch> cache;
    return cache;
}

bool& KeepForNewEngines() {
    static bool keep = true;
    return keep;
}

// Applies the last full batch. A program that never makes another engine gives its
// pictures to the registry rather than keeping a second copy of every page.
void ApplyCache(Engine& engine) {
    if (!Cache()) return;
    if (KeepForNewEngines()) {
        Apply(engine, *Cache(), false, false);
        return;
    }
    Apply(engine, *Cache(), false, true);
    Cache().reset();
    ReleaseFreedMemory();
}

void JoinAtExit() {
    if (Pending()) Pending()->task.Wait();
}

// A worker still drawing when the program ends must finish before the art's own
// function-local statics (the rank font, the suit outlines) are destroyed. Those are
// made here first, on this thread, so the exit handler registered after them runs
// before their destructors.
void JoinBeforeExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    const art::CardTheme theme = art::MakeTheme(0);
    (void)art::DrawCardFace(1, 1, 10, 14, theme);
    (void)art::DrawCardFace(2, 13, 10, 14, theme);
    std::atexit(&JoinAtExit);
}

void StartWorker(const ArtSizes& sizes) {
    JoinBeforeExit();
    auto worker = std::make_unique<Worker>();
    worker->sizes = sizes;
    Worker* w = worker.get();
    worker->task.Start([w] { w->result = DrawBatch(w->sizes, false); });
    Pending() = std::move(worker);
}

// Joins the worker; its batch becomes the cache.
void JoinWorker() {
    std::unique_ptr<Worker>& pending = Pending();
    if (!pending) return;
    pending->task.Wait();
    Cache() = std::move(pending->result);
    pending.reset();
}

}  // namespace

// ---- sizes

ArtSizes ArtSizesFor(Engine& engine) {
    ArtSizes s;
    const int w = std::max(1, engine.ScreenWidth()), h = std::max(1, engine.ScreenHeight());
    // For the largest the cards are shown: a view zoomed out for a long pile shrinks them.
    const float ppu = MostPixelsPerUnit(w, h);
    s.cardWidthPx = std::clamp(static_cast<int>(std::lround(kCardWidth * ppu)), kMinCardPx, kMaxCardPx);
    s.cardHeightPx = static_cast<int>(std::lround(s.cardWidthPx * (kCardHeight / kCardWidth)));
    s.pointScale = PointScale(w, h);
    const int longer = std::max(w, h), shorter = std::min(w, h);
    const int bgLong = std::clamp(static_cast<int>(std::lround(longer * kBackgroundScale)), 16, kMaxBackgroundPx);
    const int bgShort = std::max(8, static_cast<int>(std::lround(static_cast<double>(bgLong) * shorter / longer)));
    s.landscapeWidthPx = bgLong;
    s.landscapeHeightPx = bgShort;
    s.portraitWidthPx = bgShort;
    s.portraitHeightPx = bgLong;
    s.faces = {Contains::IsFourColourSuits(), Contains::IsLargeIndices()};
    return s;
}

bool NeedsRedraw(const ArtSizes& drawn, const ArtSizes& wanted) {
    if (drawn.cardWidthPx <= 0) return true;
    if (!(drawn.faces == wanted.faces)) return true;
    if (RatioOff(static_cast<float>(drawn.cardWidthPx), static_cast<float>(wanted.cardWidthPx), kRedrawRatio))
        return true;
    if (RatioOff(drawn.pointScale, wanted.pointScale, kRedrawRatio)) return true;
    const float drawnAspect = static_cast<float>(drawn.landscapeWidthPx) / std::max(1, drawn.landscapeHeightPx);
    const float wantedAspect = static_cast<float>(wanted.landscapeWidthPx) / std::max(1, wanted.landscapeHeightPx);
    return RatioOff(drawnAspect, wantedAspect, 1.0f + kBackgroundAspectTolerance);
}

const Sprite* ArtSprite(const std::string& name) {
    Sprite& sprite = Sprites()[name];
    if (sprite.name.empty()) sprite.name = name;
    return &sprite;
}

void InstallArt(Engine& engine) {
    // A worker of an earlier install still drawing: its pictures may serve this one.
    JoinWorker();
    Queued().reset();
    AdoptRegistry(engine);
    const ArtSizes sizes = ArtSizesFor(engine);
    // The loading screen's pieces only depend on the point scale.
    static std::optional<Batch> loading;
    if (!loading || loading->sizes.pointScale != sizes.pointScale) loading = DrawBatch(sizes, true);
    Apply(engine, *loading, true, !KeepForNewEngines());
    if (!KeepForNewEngines()) loading.reset();
    if (Cache() && Cache()->sizes == sizes) {
        ApplyCache(engine);
        return;
    }
    StartWorker(sizes);
}

void FinishArt(Engine& engine) {
    if (!Pending()) return;
    JoinWorker();
    ApplyCache(engine);
    // A size asked for meanwhile is drawn next, in the background.
    if (std::optional<ArtSizes> next = Queued()) {
        Queued().reset();
        if (NeedsRedraw(State().applied, *next)) StartWorker(*next);
    }
}

void PollArt(Engine& engine) {
    std::unique_ptr<Worker>& pending = Pending();
    if (!pending || !pending->task.Poll()) return;
    FinishArt(engine);
}

void RefreshArtForScreen(Engine& engine) {
    const ArtSizes wanted = ArtSizesFor(engine);
    if (Pending()) {
        if (NeedsRedraw(Pending()->sizes, wanted)) Queued() = wanted;
        return;
    }
    if (!NeedsRedraw(State().applied, wanted)) return;
    if (Cache() && Cache()->sizes == wanted) {
        ApplyCache(engine);
        return;
    }
    StartWorker(wanted);
}

void RefreshArtForFaceOptions(Engine& engine) {
    RefreshArtForScreen(engine);
    // The player just flipped a switch: show the new faces at once rather than a few
    // frames later.
    FinishArt(engine);
}

const ArtSizes& AppliedArtSizes() { return State().applied; }

void KeepArtForNewEngines(bool keep) {
    KeepForNewEngines() = keep;
    if (!keep) Cache().reset();
}

bool ArtKeptForNewEngines() { return Cache().has_value(); }

WorldSize CardScaleWorldSize(const Sprite* sprite) {
    const int cardPx = State().applied.cardWidthPx;
    if (!sprite || cardPx <= 0) return {};
    const float unitsPerPixel = kCardWidth / static_cast<float>(cardPx);
    return {sprite->pixelWidth * unitsPerPixel, sprite->pixelHeight * unitsPerPixel};
}

bool ArtWorkPending() { return Pending() != nullptr; }

void WaitForArtDrawn() {
    if (Pending()) Pending()->task.Wait();
}

}  // namespace content
