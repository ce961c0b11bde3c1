// How long the start-up art takes: the whole deck with both backs, at table size and
// at phone size, plus a window-sized table and the atlas packing of the deck.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/art/atlas_packer.h"
#include "content/art/card_back.h"
#include "content/art/card_face.h"
#include "content/art/icons.h"
#include "content/art/table_background.h"

namespace {

// Draws the 52 faces in the given theme, then two backs that ignore it, each drawn in a theme made
// for it. The result is always 54 images, with names from face_1_1 to face_4_13 that don't repeat.
std::vector<art::NamedImage> DrawDeck(const art::CardTheme& theme, int w, int h) {
    std::vector<art::NamedImage> out;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            out.push_back({"face_" + std::to_string(suit) + "_" + std::to_string(rank), art::DrawCardFace(suit, rank, w, h, theme)});
        }
    }
    out.push_back({"back_default", art::DrawCardBack(art::MakeDefaultTheme(), w, h)});
    out.push_back({"back_candy", art::DrawCardBack(art::MakeCandyTheme(), w, h)});
    return out;
}

void BM_DeckAndBacks(benchmark::State& state) {
    // Multiplying before dividing keeps the 7:5 shape in whole numbers: widths 140, 70 and 280
    // give heights 196, 98 and 392.
    const int w = static_cast<int>(state.range(0)), h = w * 7 / 5;
    const art::CardTheme theme = art::MakeDefaultTheme();
    for (auto _ : state) benchmark::DoNotOptimize(DrawDeck(theme, w, h));
    // 4 suits times 13 ranks plus 2 backs. The figure has to follow DrawDeck, or the items per
    // second are wrong.
    state.SetItemsProcessed(state.iterations() * 54);
}
BENCHMARK(BM_DeckAndBacks)->Arg(140)->Arg(70)->Arg(280)->Unit(benchmark::kMillisecond);

// The twelve court cards alone: their portraits are the most detailed faces.
void BM_CourtCards(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 7 / 5;
    const art::CardTheme theme = art::MakeDefaultTheme();
    for (auto _ : state) {
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 11; rank <= 13; ++rank) benchmark::DoNotOptimize(art::DrawCardFace(suit, rank, w, h, theme));
    }
    // 4 suits times the 3 ranks from 11 to 13.
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_CourtCards)->Arg(140)->Arg(70)->Arg(280)->Unit(benchmark::kMillisecond);

void BM_TableBackground(benchmark::State& state) {
    const art::CardTheme theme = art::MakeDefaultTheme();
    for (auto _ : state) benchmark::DoNotOptimize(art::DrawTableBackground(theme, 1080, 1920));
}
BENCHMARK(BM_TableBackground)->Unit(benchmark::kMillisecond);

// One iteration draws the whole set of icons, so the time reported is for all of them together,
// not for one.
void BM_Icons(benchmark::State& state) {
    const art::CardTheme theme = art::MakeCandyTheme();
    for (auto _ : state) {
        for (art::IconKind kind : art::kAllIcons) benchmark::DoNotOptimize(art::DrawIcon(kind, theme, 96));
    }
}
BENCHMARK(BM_Icons)->Unit(benchmark::kMillisecond);

void BM_PackDeck(benchmark::State& state) {
    // Drawn once, before the timed loop, so that only the packing is measured. The size is the one
    // the deck benchmark uses for width 140.
    const std::vector<art::NamedImage> deck = DrawDeck(art::MakeDefaultTheme(), 140, 196);
    for (auto _ : state) benchmark::DoNotOptimize(art::PackAtlas(deck));
}
BENCHMARK(BM_PackDeck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
