#include "content/assets/game_art.h"

// Index
//   names          the sprite names of every picture
//   sizes          what the screen needs, and when a redraw is worth it
//   drawing        one batch of pictures (runs on the worker)
//   applying       textures of the engine's registry, sprites updated in place
//   worker         the background thread, and sets lent by other engines (ArtShelf)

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
#include "content/assets/art_store.h"
#include "content/assets/game_assets.h"
#include "content/assets/ui_pieces.h"
#include "content/scenes/camera_fit.h"
#include "content/scenes/screen_metrics.h"
#include "content/scenes/table_geometry.h"
#include "core/contains.h"
#include "platform/camera.h"
#include "platform/engine.h"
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
std::string FocusRingSpriteName(int theme, bool dashed) {
    return std::string(dashed ? "focus-dashed/" : "focus/") + ThemeName(theme);
}
std::string BackgroundSpriteName(bool portrait, int theme) {
    return std::string("background/") + (portrait ? "portrait/" : "landscape/") + ThemeName(theme);
}

namespace {

ArtStore& Store(Engine& engine) { return *AssetsOf(engine).art; }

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

ArtBatch DrawBatch(const ArtSizes& s, bool loadingOnly) {
    ArtBatch batch;
    batch.sizes = s;
    batch.loadingOnly = loadingOnly;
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
        for (bool dashed : {false, true})
            images.push_back({FocusRingSpriteName(theme, dashed), art::DrawFocusRing(look, w, h, dashed).image});
        const float iconScale = std::min(s.pointScale, kMaxIconScale);
        const int iconPx = std::clamp(static_cast<int>(std::lround(kIconPoints * iconScale)), 16, 512);
        for (art::IconKind kind : art::kAllIcons)
            images.push_back({IconSpriteName(art::IconName(kind), theme), art::DrawIcon(kind, look, iconPx)});
    }
    batch.atlas = art::PackAtlas(images);
    // The backgrounds after the packing, whose pages and pictures are the biggest moment.
    images.clear();
    images.shrink_to_fit();
    for (int theme = 0; theme < 2 && !loadingOnly; ++theme) {
        const art::CardTheme look = art::MakeTheme(theme, s.faces);
        batch.singles.push_back({BackgroundSpriteName(false, theme),
                                 art::DrawTableBackground(look, s.landscapeWidthPx, s.landscapeHeightPx)});
        batch.singles.push_back(
            {BackgroundSpriteName(true, theme), art::DrawTableBackground(look, s.portraitWidthPx, s.portraitHeightPx)});
    }
    return batch;
}

// ---- applying

uint32_t Upload(TextureRegistry& registry, std::vector<uint32_t>& ids, size_t index, Image image) {
    if (index < ids.size()) {
        registry.Update(ids[index], std::move(image));
    } else {
        ids.push_back(registry.Create(std::move(image)));
    }
    return ids[index];
}

void SetSprite(ArtStore& store, const std::string& name, uint32_t texture, int x, int y, int w, int h, int pageW,
               int pageH, const PiecePicture* slices = nullptr) {
    Sprite& sprite = store.sprites[name];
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

// With `consume` the set's pictures move into the registry and the set is left without
// pixels; otherwise they are copied and the set can serve another engine.
void Apply(Engine& engine, ArtBatch& batch, bool consume) {
    ArtStore& t = Store(engine);
    TextureRegistry& registry = engine.Textures();
    const bool loadingOnly = batch.loadingOnly;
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
        if (!loadingOnly) registry.MarkRedrawable(pageIds.back());
    }
    // Pages left over from a bigger set are emptied, not leaked at full size.
    for (size_t i = batch.atlas.pages.size(); i < ids.size(); ++i) registry.Update(ids[i], Image(1, 1));

    for (const art::AtlasEntry& e : batch.atlas.entries) {
        if (e.page < 0 || e.page >= static_cast<int>(pageIds.size())) {
            SetSprite(t, e.name, 0, 0, 0, 0, 0, 0, 0);
            continue;
        }
        const PageSize& page = pageSizes[static_cast<size_t>(e.page)];
        const auto slice = batch.slices.find(e.name);
        SetSprite(t, e.name, pageIds[static_cast<size_t>(e.page)], e.x, e.y, e.w, e.h, page.width, page.height,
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
        registry.MarkRedrawable(id);
        SetSprite(t, single.name, id, 0, 0, w, h, w, h);
    }
    if (!loadingOnly) {
        t.applied = batch.sizes;
        // The full set holds the loading screen's pieces too: their first pages are spare.
        for (uint32_t id : t.loadingPages) registry.Update(id, Image(1, 1));
    }
}

// A lent set is copied in; an own set is handed to the shelf (when there is one) and copied,
// or else moved into the registry and its memory given back.
void ApplyOwn(Engine& engine, ArtBatch&& batch) {
    ArtStore& t = Store(engine);
    if (t.shelf) {
        auto kept = std::make_shared<ArtBatch>(std::move(batch));
        t.shelf->Keep(kept);
        Apply(engine, *kept, false);
        return;
    }
    Apply(engine, batch, true);
    ReleaseFreedMemory();
}

bool ApplyFromShelf(Engine& engine, const ArtSizes& sizes, bool loadingOnly) {
    ArtStore& t = Store(engine);
    if (!t.shelf) return false;
    std::shared_ptr<const ArtBatch> lent = t.shelf->Find(sizes, loadingOnly);
    if (!lent) return false;
    ArtBatch copy = *lent;  // the registry takes pixels of its own
    Apply(engine, copy, true);
    return true;
}

// ---- worker

void StartWorker(ArtStore& t, const ArtSizes& sizes) {
    auto worker = std::make_unique<ArtStore::Worker>();
    worker->sizes = sizes;
    ArtStore::Worker* w = worker.get();
    worker->task.Start([w] { w->result = DrawBatch(w->sizes, false); });
    t.pending = std::move(worker);
}

// Joins the worker and applies its set.
void JoinAndApply(Engine& engine) {
    ArtStore& t = Store(engine);
    if (!t.pending) return;
    t.pending->task.Wait();
    ArtBatch drawn = std::move(t.pending->result);
    t.pending.reset();
    ApplyOwn(engine, std::move(drawn));
}

// Draws the full set at these sizes in the background, unless a lent one fits.
void DrawFull(Engine& engine, const ArtSizes& sizes) {
    if (ApplyFromShelf(engine, sizes, false)) return;
    StartWorker(Store(engine), sizes);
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

const Sprite* ArtSprite(const std::string& name) { return ArtSprite(Engine::Get(), name); }

const Sprite* ArtSprite(Engine& engine, const std::string& name) {
    Sprite& sprite = Store(engine).sprites[name];
    if (sprite.name.empty()) sprite.name = name;
    return &sprite;
}

void InstallArt(Engine& engine, std::shared_ptr<ArtShelf> shelf) {
    ArtStore& t = Store(engine);
    // A worker of an earlier install still drawing: its pictures may serve this one.
    JoinAndApply(engine);
    t.queued.reset();
    t.shelf = std::move(shelf);
    const ArtSizes sizes = ArtSizesFor(engine);
    // The loading screen's pieces only depend on the point scale; they are drawn at once.
    if (!ApplyFromShelf(engine, sizes, true)) ApplyOwn(engine, DrawBatch(sizes, true));
    DrawFull(engine, sizes);
}

void FinishArt(Engine& engine) {
    ArtStore& t = Store(engine);
    if (!t.pending) return;
    JoinAndApply(engine);
    // A size asked for meanwhile is drawn next, in the background.
    if (std::optional<ArtSizes> next = t.queued) {
        t.queued.reset();
        if (NeedsRedraw(t.applied, *next)) DrawFull(engine, *next);
    }
}

void PollArt(Engine& engine) {
    ArtStore& t = Store(engine);
    if (!t.pending || !t.pending->task.Poll()) return;
    FinishArt(engine);
}

void RefreshArtForScreen(Engine& engine) {
    ArtStore& t = Store(engine);
    const ArtSizes wanted = ArtSizesFor(engine);
    if (t.pending) {
        if (NeedsRedraw(t.pending->sizes, wanted)) t.queued = wanted;
        return;
    }
    if (!NeedsRedraw(t.applied, wanted)) return;
    DrawFull(engine, wanted);
}

void RefreshArtForFaceOptions(Engine& engine) {
    RefreshArtForScreen(engine);
    // The player just flipped a switch: show the new faces at once rather than a few
    // frames later.
    FinishArt(engine);
}

void RedrawArt(Engine& engine) {
    ArtStore& t = Store(engine);
    JoinAndApply(engine);
    if (t.applied.cardWidthPx <= 0) return;
    DrawFull(engine, t.applied);
    JoinAndApply(engine);
}

const ArtSizes& AppliedArtSizes(Engine& engine) { return Store(engine).applied; }

WorldSize CardScaleWorldSize(Engine& engine, const Sprite* sprite) {
    const int cardPx = Store(engine).applied.cardWidthPx;
    if (!sprite || cardPx <= 0) return {};
    const float unitsPerPixel = kCardWidth / static_cast<float>(cardPx);
    return {sprite->pixelWidth * unitsPerPixel, sprite->pixelHeight * unitsPerPixel};
}

bool ArtWorkPending(Engine& engine) { return Store(engine).pending != nullptr; }

void WaitForArtDrawn(Engine& engine) {
    ArtStore& t = Store(engine);
    if (t.pending) t.pending->task.Wait();
}

// ---- the shelf

std::shared_ptr<const ArtBatch> ArtShelf::Find(const ArtSizes& sizes, bool loadingOnly) const {
    for (const auto& batch : batches_) {
        if (batch->loadingOnly != loadingOnly) continue;
        if (loadingOnly ? batch->sizes.pointScale == sizes.pointScale : batch->sizes == sizes) return batch;
    }
    return nullptr;
}

void ArtShelf::Keep(std::shared_ptr<const ArtBatch> batch) {
    if (!batch) return;
    if (batches_.size() >= capacity_ && !batches_.empty()) batches_.erase(batches_.begin());
    batches_.push_back(std::move(batch));
}

}  // namespace content
