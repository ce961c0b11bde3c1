// One frame of the table in motion: 52 cards, each in a move tween (restarted as it
// ends, so every measured frame moves all 52), stepped by the headless engine and turned
// into a draw list. The goal is under 20 microseconds a frame.
//
// Counters: allocs/frame is the number of heap allocations per frame, from a counting
// operator new in this program.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/scene_node.h"
#include "platform/tween.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Out of line, so the compiler does not pair an inlined free with a new it can see.
__attribute__((noinline)) void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCards = 52;

// The table: a felt root with 52 cards of one atlas, fanned in seven columns.
class MovingTable {
public:
    explicit MovingTable(bool withHud = false) {
        backend_.SetScreenSize(1280, 800);
        engine_.WorldCamera().halfHeight = 6.0f;
        atlas_ = engine_.Textures().Create(Image(64, 64, Color::White()));
        sprites_.resize(kCards);
        SceneNode* table = SceneNode::Create("table");
        for (int i = 0; i < kCards; ++i) {
            sprites_[i] = Sprite{"card", atlas_, (i % 13) / 13.0f, (i / 13) / 4.0f, (i % 13 + 1) / 13.0f, (i / 13 + 1) / 4.0f};
            SceneNode* card = SceneNode::Create("card", table);
            card->SetLocalPosition(Home(i));
            auto* image = card->AddComponent<ImageView>();
            image->size = {1.4f, 1.96f};
            image->SetSprite(&sprites_[i]);
            cards_.push_back(card);
        }
        for (int i = 0; i < kCards; ++i) Fly(i, true);
        if (withHud) AddHud();
    }

    void Frame() {
        backend_.RunFrames(1, kFrame);
        BuildDrawList(engine_, list_);
    }
    void StepOnly() { backend_.RunFrames(1, kFrame); }
    void BuildOnly() { BuildDrawList(engine_, list_); }
    const DrawList& List() const { return list_; }
    size_t Tweens() { return engine_.Tweens().ActiveCount(); }

private:
    // Score, moves and time, as the game's heads-up display shows them.
    void AddHud() {
        SceneNode* hud = SceneNode::Create("hud");
        hud->renderSpace = RenderSpace::Screen;
        const char* lines[] = {"Score 1250", "Moves 87", "Time 04:31"};
        for (int i = 0; i < 3; ++i) {
            SceneNode* node = SceneNode::Create("label", hud);
            node->SetLocalPosition({-3.0f + 3.0f * i, 5.5f});
            auto* text = node->AddComponent<TextView>();
            text->text = lines[i];
        }
    }

    static Vec3 Home(int i) { return {-5.0f + (i % 7) * 1.6f, 3.0f - (i / 7) * 0.7f}; }
    static Vec3 Away(int i) { return {5.0f - (i % 7) * 1.6f, -3.0f + (i / 7) * 0.5f}; }

    // Flights of different lengths, so the restarts spread over the frames.
    void Fly(int i, bool out) {
        const float duration = 0.3f + 0.01f * (i % 17);
        engine_.Tweens().Move(cards_[i], out ? Away(i) : Home(i), duration).OnComplete([this, i, out] { Fly(i, !out); });
    }

    Engine engine_;
    HeadlessBackend backend_{engine_};
    uint32_t atlas_ = 0;
    std::vector<Sprite> sprites_;
    std::vector<SceneNode*> cards_;
    DrawList list_;
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame52MovingCards(benchmark::State& state) {
    MovingTable table;
    for (int i = 0; i < 120; ++i) table.Frame();  // warm: every vector at its working size
    const long before = g_allocations.load();
    for (auto _ : state) {
        table.Frame();
        benchmark::DoNotOptimize(table.List().vertices.data());
    }
    Report(state, g_allocations.load() - before);
    if (table.Tweens() != kCards) state.SkipWithError("not every card is moving");
    if (table.List().QuadCount() != kCards || table.List().commands.size() != 1)
        state.SkipWithError("the draw list is not 52 quads in one command");
}
BENCHMARK(BM_EngineFrame52MovingCards);

// The two halves on their own, to see where the time goes.
void BM_EngineStepOnly52MovingCards(benchmark::State& state) {
    MovingTable table;
    for (int i = 0; i < 120; ++i) table.StepOnly();
    const long before = g_allocations.load();
    for (auto _ : state) table.StepOnly();
    Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_EngineStepOnly52MovingCards);

// The draw list of one frame, alone; with HUD text, a line of about 25 glyphs on top.
void BuildDrawListBench(benchmark::State& state, bool withHudText) {
    MovingTable table(withHudText);
    table.Frame();
    table.BuildOnly();
    const long before = g_allocations.load();
    for (auto _ : state) {
        table.BuildOnly();
        benchmark::DoNotOptimize(table.List().vertices.data());
    }
    Report(state, g_allocations.load() - before);
    state.counters["quads"] = static_cast<double>(table.List().QuadCount());
}

void BM_BuildDrawList52Cards(benchmark::State& state) { BuildDrawListBench(state, false); }
BENCHMARK(BM_BuildDrawList52Cards);

void BM_BuildDrawList52CardsAndHudText(benchmark::State& state) { BuildDrawListBench(state, true); }
BENCHMARK(BM_BuildDrawList52CardsAndHudText);

}  // namespace

BENCHMARK_MAIN();
