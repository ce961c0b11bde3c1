/*
 * Builds a playable game scene in code and drives it as a player would. Build first prepares the
 * engine (seed, audio recorder, screen, camera, handedness), then creates the managers, four
 * layouts and a small HUD and links them through their public fields. PlayUntilDealt and Arrange
 * bring that scene to a known state by stepping frames until a condition holds. TapAt and the drag
 * methods turn world points into pointer events and step a frame after each one. TableFixture
 * resets the static run state and gives each test its own table.
 */
#include "support/game/test_table.h"

#include <algorithm>
#include <map>
#include <memory>

#include "cards/card_behaviour.h"
#include "cards/data_system.h"
#include "cards/pool_system.h"
#include "core/contains.h"
#include "core/update_system.h"
#include "platform/audio/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene_node.h"
#include "platform/ui/blur_effect.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text_view.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/save_game_system.h"
#include "play/statistics_system.h"
#include "play/hint_cards_manager.h"
#include "play/time_system.h"
#include "play/undo_system.h"
#include "services/sound_systems.h"
#include "support/game/arrange_table.h"
#include "support/game/test_cards.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/hud_system.h"
#include "ui/mutil_resolution.h"
#include "ui/touch_event_system.h"

using testing_support::TestCardTemplate;
using testing_support::TestStyle;

namespace {
// Anchor places of the four layouts. Landscape: tableau in the middle, stock and waste in
// a column on one side, foundations on the other. Portrait: stock, waste and foundations
// in a top row, the tableau below.
struct LayoutPlaces {
    std::array<Vec3, 7> tableau;
    std::array<Vec3, 4> foundations;
    Vec3 stock, waste;
};

// Only stock, waste and foundations change sides with the hand, by negating x; the tableau keeps
// pile 1 on the left in all four layouts.
LayoutPlaces Places(bool portrait, bool right) {
    LayoutPlaces p;
    const float mirror = right ? -1.0f : 1.0f;
    if (portrait) {
        // The columns run from -4.8 to 4.8 in steps of 1.6, with pile 4 at 0. The portrait top row
        // uses the same grid.
        for (int k = 0; k < 7; ++k) p.tableau[k] = {-4.8f + 1.6f * k, 2.0f, 0};
        // Left layout: stock -4.8, waste -3.2, foundations 0, 1.6, 3.2 and 4.8, so the column at
        // -1.6 stays free between waste and foundations.
        for (int k = 0; k < 4; ++k) p.foundations[k] = {mirror * (0.0f + 1.6f * k), 5.0f, 0};
        p.stock = {mirror * -4.8f, 5.0f, 0};
        p.waste = {mirror * -3.2f, 5.0f, 0};
    } else {
        for (int k = 0; k < 7; ++k) p.tableau[k] = {-4.8f + 1.6f * k, 3.5f, 0};
        // The foundations stand at y 3.5, 1.2, -1.1 and -3.4. A step of 2.3 keeps cards 1.96 tall
        // from overlapping.
        for (int k = 0; k < 4; ++k) p.foundations[k] = {mirror * 7.5f, 3.5f - 2.3f * k, 0};
        p.stock = {mirror * -7.5f, 3.5f, 0};
        p.waste = {mirror * -7.5f, 1.0f, 0};
    }
    return p;
}

SceneNode* Anchor(const std::string& name, SceneNode* parent, const Vec3& at) {
    SceneNode* n = SceneNode::Create(name, parent);
    n->SetLocalPosition(at);
    return n;
}

struct LayoutAnchors {
    SceneNode* root;
    PlayingCardsManager::TransformContent tableau;
    ResultCardsManager::TransformContents foundations;
    HidenCardsManager::TransformContents stock;
};

// Creates one layout's anchors and returns them in the structures the three pile managers take, so
// Build can assign them directly.
LayoutAnchors BuildLayout(const std::string& name, SceneNode* table, bool portrait, bool right) {
    LayoutAnchors a;
    a.root = SceneNode::Create(name, table);
    const LayoutPlaces p = Places(portrait, right);
    // The managers name their anchors one by one; this array of pointers to those fields lets a
    // loop fill them by pile index. Its order must follow the pile numbers.
    Ref<SceneNode>* t[] = {&a.tableau.TransformCards_1, &a.tableau.TransformCards_2, &a.tableau.TransformCards_3,
                           &a.tableau.TransformCards_4, &a.tableau.TransformCards_5, &a.tableau.TransformCards_6,
                           &a.tableau.TransformCards_7};
    for (int k = 0; k < 7; ++k) *t[k] = Anchor("Tableau" + std::to_string(k + 1), a.root, p.tableau[k]);
    Ref<SceneNode>* f[] = {&a.foundations.TransformCards_1, &a.foundations.TransformCards_2,
                           &a.foundations.TransformCards_3, &a.foundations.TransformCards_4};
    for (int k = 0; k < 4; ++k) *f[k] = Anchor("Foundation" + std::to_string(k + 1), a.root, p.foundations[k]);
    a.stock.TransformCardsHidden = Anchor("Stock", a.root, p.stock);
    a.stock.TransformCardsShower = Anchor("Waste", a.root, p.waste);
    // All four layouts start inactive. Their roots are handed to GamePlay at the end of Build.
    a.root->SetActive(false);
    return a;
}

// Filled on the first call and kept for the whole program, so clip pointers stay valid from one
// table to the next.
std::map<std::string, std::unique_ptr<SoundClip>>& Clips() {
    static std::map<std::string, std::unique_ptr<SoundClip>> clips;
    if (clips.empty()) {
        for (const char* name : {"Draw", "Error", "Press", "Background_I", "Background_II", "Background_III",
                                 "WinMusic", "LoseMusic", "StartMusic"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            // Silence: the clips need a name and some samples, not a real sound.
            clip->samples.assign(441, 0);
            clips[name] = std::move(clip);
        }
    }
    return clips;
}

template <typename T>
T* Manager(SceneNode* managers, const std::string& name) {
    return SceneNode::Create(name, managers)->AddComponent<T>();
}
}  // namespace

// An unknown name gives null, which a test can pass on by mistake without noticing; the names are
// those listed in Clips.
const SoundClip* TestTable::Clip(const std::string& name) {
    auto& clips = Clips();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

TestTable::TestTable(Engine& e, const TableOptions& options) : engine(e) { Build(options); }

void TestTable::Build(const TableOptions& options) {
    // Seeding comes before any node exists, so whatever the build or the game draws from this
    // generator follows from options.seed.
    engine.Rng().Seed(options.seed);
    audio_ = &InstallAudioRecorder(engine);
    engine.SetScreenSize(options.screenWidth, options.screenHeight);
    // A square screen counts as landscape, since portrait needs a width strictly below the height.
    const bool portrait = options.screenWidth < options.screenHeight;
    engine.WorldCamera().center = {0, portrait ? 0.0f : 0.5f, 0};
    engine.WorldCamera().halfHeight = portrait ? 8.0f : 6.0f;
    // Stored before the managers are created, so one that reads it while starting finds the chosen
    // hand.
    engine.Preferences().SetInt("RightHanded", options.rightHanded ? 1 : 0);

    // Lives until Build returns and so spans all the node creation and field linking below.
    Engine::BuildScope scope(engine);
    SceneNode* managers = SceneNode::Create("Managers");
    updates = Manager<UpdateSystem>(managers, "UpdateSystem");

    pool = Manager<PoolSystem>(managers, "PoolSystem");
    data = Manager<DataSystem>(managers, "DataSystem");
    // Listed in id order, so a style's index equals its Id.
    data->cardStyle = {TestStyle(0), TestStyle(1)};
    data->cardTemplate = TestCardTemplate();
    gameManager = Manager<GameManager>(managers, "GameManager");

    sound = Manager<SoundSystems>(managers, "SoundSystems");
    // These names, like the music names below, must match the list in Clips; a misspelt one would
    // store a null clip without an error here.
    const std::pair<Enums::SoundIndex, const char*> soundNames[] = {
        {Enums::SoundIndex::Draw, "Draw"}, {Enums::SoundIndex::Error, "Error"}, {Enums::SoundIndex::Press, "Press"}};
    for (auto& [index, name] : soundNames) sound->soundItems.push_back({index, Clip(name)});
    const std::pair<Enums::MusicIndex, const char*> musicNames[] = {
        {Enums::MusicIndex::Background_I, "Background_I"}, {Enums::MusicIndex::Background_II, "Background_II"},
        {Enums::MusicIndex::Background_III, "Background_III"}, {Enums::MusicIndex::WinMusic, "WinMusic"},
        {Enums::MusicIndex::LoseMusic, "LoseMusic"}, {Enums::MusicIndex::StartMusic, "StartMusic"}};
    for (auto& [index, name] : musicNames) sound->musicItems.push_back({index, Clip(name)});

    // The table: four layouts, then the holder of moving cards, drawn above every pile.
    SceneNode* tableRoot = SceneNode::Create("Table");
    LayoutAnchors pl = BuildLayout("PortraitLeft", tableRoot, true, false);
    LayoutAnchors pr = BuildLayout("PortraitRight", tableRoot, true, true);
    LayoutAnchors ll = BuildLayout("LandscapeLeft", tableRoot, false, false);
    LayoutAnchors lr = BuildLayout("LandscapeRight", tableRoot, false, true);
    movingHolder = SceneNode::Create("MovingCards");

    tableau = Manager<PlayingCardsManager>(managers, "PlayingCardsManager");
    tableau->PortraitContentOnLeft = pl.tableau;
    tableau->PortraitContentOnRight = pr.tableau;
    tableau->LandscapeContentOnLeft = ll.tableau;
    tableau->LandscapeContentOnRight = lr.tableau;
    foundations = Manager<ResultCardsManager>(managers, "ResultCardsManager");
    foundations->PortraitTransformOnLeft = pl.foundations;
    foundations->PortraitTransformOnRight = pr.foundations;
    foundations->LandscapeTransformOnLeft = ll.foundations;
    foundations->LandscapeTransformOnRight = lr.foundations;
    stock = Manager<HidenCardsManager>(managers, "HidenCardsManager");
    stock->PortraitTransformOnLeft = pl.stock;
    stock->PortraitTransformOnRight = pr.stock;
    stock->LandscapeTransformOnLeft = ll.stock;
    stock->LandscapeTransformOnRight = lr.stock;
    SceneNode* stockPulse = SceneNode::Create("StockHint", ll.stock.TransformCardsHidden.Get());
    stock->AnimationHint.emplace_back(stockPulse->AddComponent<AnimationController>());
    helper = Manager<HelperCardsManager>(managers, "HelperCardsManager");
    helper->holderDefault = movingHolder;
    undo = Manager<UndoSystem>(managers, "UndoSystem");

    SceneNode* ghost = SceneNode::Create("HintGhost");
    ghost->SetActive(false);
    auto* ghostImage = ghost->AddComponent<ImageView>();
    // The same size as the card images in BuildCard; change them together or the ghost no longer
    // fits a card.
    ghostImage->size = {1.4f, 1.96f, 0};
    hint = Manager<HintCardsManager>(managers, "HintCardsManager");
    hint->HolderHintCards = ghost;
    hint->Cards = ghostImage;
    time = Manager<TimeSystem>(managers, "TimeSystem");
    saver = Manager<SaveGameSystem>(managers, "SaveGameSystem");
    statistics = Manager<StatisticsSystem>(managers, "StatisticsSystem");

    // A small HUD in screen space.
    SceneNode* hudRoot = SceneNode::Create("HUD");
    // Puts the HUD in screen space, apart from the world camera that frames the table.
    hudRoot->renderSpace = RenderSpace::Screen;
    SceneNode* playing = SceneNode::Create("Playing", hudRoot);
    auto* hudGroup = playing->AddComponent<FadeGroup>();
    // Every text hangs under Playing, the node with the FadeGroup that HudUI refers to.
    auto text = [&](const std::string& name) { return SceneNode::Create(name, playing)->AddComponent<TextView>(); };
    hud = Manager<HudSystem>(managers, "HudSystem");
    hud->UIScoreDisplay.emplace_back(text("Score"));
    hud->UIMoveDisplay.emplace_back(text("Moves"));
    hud->UITimeDisplay.emplace_back(text("Time"));
    hud->HudUI = hudGroup;
    banner = SceneNode::Create("Banner", hudRoot);
    winContent = SceneNode::Create("Win", banner);
    loseContent = SceneNode::Create("Lose", banner);
    // Win and Lose keep their own active flags; at the start they are hidden only through their
    // parent, the banner.
    banner->SetActive(false);
    hud->UIBanner = banner;
    hud->UIWin = winContent;
    hud->UILose = loseContent;
    hud->barMenu.emplace_back(SceneNode::Create("Bar", hudRoot));
    blur = SceneNode::Create("Blur", hudRoot)->AddComponent<BlurEffect>();

    touch = Manager<TouchEventSystem>(managers, "TouchEventSystem");
    dialogs = Manager<DialogSystem>(managers, "DialogSystem");
    resolution = Manager<MutilResolution>(managers, "MutilResolution");

    // Comes after the other managers and the layouts, whose roots it is given here.
    gamePlay = Manager<GamePlay>(managers, "GamePlay");
    gamePlay->blur = blur;
    gamePlay->PortraitLeftTransform = pl.root;
    gamePlay->PortraitRightTransform = pr.root;
    gamePlay->LandscapeLeftTransform = ll.root;
    gamePlay->LandscapeRightTransform = lr.root;
    // Has to happen before the first frame, because that is when the game start runs.
    if (!options.runGameStart) gamePlay->SetEnabled(false);
}

// Each step passes the same kFrame, so the simulated time depends on the frame count and not on
// how fast the test runs.
void TestTable::Frames(int n) { backend.RunFrames(n, kFrame); }

void TestTable::Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

// Tests the condition before each frame, so one that already holds costs no frame. The simulated
// time is limited, so a condition that never comes true ends in false, not in a hang.
bool TestTable::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    // Rounds down: a limit shorter than one frame runs none and only checks the condition once.
    const int limit = static_cast<int>(maxSeconds / kFrame);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        backend.RunFrames(1, kFrame);
    }
    // The loop ends right after a frame, so this last check catches a condition which that frame
    // made true.
    return done();
}

// Returns false if the game does not reach Waiting within 2 simulated seconds, or Playing within
// 10 more. Tests should check the result before touching cards.
bool TestTable::PlayUntilDealt(Enums::ModeGame mode) {
    // The game start runs in the first frame.
    if (!RunUntil([&] { return gameManager->stateGame == Enums::StateGame::Waiting; }, 2)) return false;
    // The mode is written only once the game waits for it, so the game start cannot overwrite the
    // choice.
    gameManager->ModeGame = mode;
    if (!RunUntil([&] { return gameManager->stateGame == Enums::StateGame::Playing; }, 10)) return false;
    Settle();
    return true;
}

// Waits until no tween is active, for at most 5 simulated seconds. Running out of time is not
// reported, so a tween that loops forever costs the full 5 seconds and is still running
// afterwards.
void TestTable::Settle() {
    RunUntil([&] { return engine.Tweens().ActiveCount() == 0; }, 5);
}

void TestTable::Arrange(const TableLayout& layout) {
    // Let the first frame build the deck.
    RunUntil([&] { return pool->GetNumberOfCards() == Contains::NumberCards; }, 2);
    // Settling afterwards lets any tweens that are still active finish, so the caller can read
    // card positions at once.
    ArrangeTable(layout);
    Settle();
}

CardBehaviour* TestTable::Card(const std::string& name) const { return FindCard(name); }

// Uses the camera as it is now; a point converted before the screen size or camera changes no
// longer fits.
Vec3 TestTable::ToScreen(const Vec3& world) const { return engine.WorldCamera().WorldToScreen(world); }

// With the node's position as the card's centre, the top edge is 0.98 up. A point 0.85 up lies
// 0.13 below that edge, well inside a strip of 0.3.
Vec3 TestTable::GrabPoint(const CardBehaviour* card) const {
    // The top strip of a card stays visible under the next card of a fanned pile
    // (the narrowest gap is 0.3 below a face-down card; a card is 1.96 tall).
    return card->Node()->Position() + Vec3(0, 0.85f, 0);
}

// Press and release fall in separate frames, so the game can handle each in turn. The point is
// converted once, so both land on the same pixel and the tap cannot turn into a drag.
void TestTable::TapAt(const Vec3& world) {
    const Vec3 s = ToScreen(world);
    engine.Input().PointerDown(s);
    Frames(1);
    engine.Input().PointerUp(s);
    Frames(1);
}

// Takes steps + 3 frames: press, threshold move, the travel and release. With steps 10 that is 13;
// if both ends fall on the same pixel the threshold move is left out.
void TestTable::DragFromTo(const Vec3& fromWorld, const Vec3& toWorld, int steps) {
    const Vec3 from = ToScreen(fromWorld);
    const Vec3 to = ToScreen(toWorld);
    engine.Input().PointerDown(from);
    Frames(1);
    // As a hand does: the drag begins just past the threshold, so the card keeps the grab
    // offset, then the pointer travels to the target.
    const Vec3 delta = to - from;
    const float length = delta.Magnitude();
    // Equal ends would otherwise divide by zero below.
    if (length > 0) {
        const float start = engine.Input().dragThresholdPixels + 2.0f;
        // The min keeps a short drag from overshooting. With a threshold of 10 pixels start is 12:
        // a drag of 300 first moves 12 pixels, one of 8 moves just its 8.
        engine.Input().PointerMove(from + delta * (std::min(start, length) / length));
        Frames(1);
    }
    // Counting from 1 to steps makes the last fraction exactly 1, so the pointer is already on the
    // target one frame before the release.
    for (int i = 1; i <= steps; ++i) {
        engine.Input().PointerMove(Vec3::Lerp(from, to, static_cast<float>(i) / steps));
        Frames(1);
    }
    engine.Input().PointerUp(to);
    Frames(1);
}

// Here toWorld is where the card itself should end up, not the pointer.
void TestTable::DragCard(const CardBehaviour* card, const Vec3& toWorld) {
    const Vec3 grab = GrabPoint(card);
    // The pointer holds the card 0.85 above its position, so its target is raised by the same
    // amount: to bring a card to (1.6, 2.0) the pointer goes to (1.6, 2.85).
    const Vec3 offset = grab - card->Node()->Position();
    DragFromTo(grab, toWorld + offset);
}

// Pile counts from 0, while the anchor nodes are named from 1. A missing anchor gives the origin,
// which cannot be told from a real place by its value.
Vec3 TestTable::TableauAnchor(int pile) const {
    SceneNode* a = tableau->GetParrentOfCards(static_cast<Enums::CardPlayingEnums>(pile));
    return a ? a->Position() : Vec3();
}

Vec3 TestTable::FoundationAnchor(int pile) const {
    SceneNode* a = foundations->GetHolderCards(static_cast<Enums::ResultManager>(pile));
    return a ? a->Position() : Vec3();
}

// The stock's own field is read on each call, so the answer follows the anchor it holds at that
// moment.
Vec3 TestTable::StockAnchor() const {
    return stock->TransformCardsHidden ? stock->TransformCardsHidden->Position() : Vec3();
}

Vec3 TestTable::WasteAnchor() const {
    return stock->TransformCardsShower ? stock->TransformCardsShower->Position() : Vec3();
}

AudioRecorder& TestTable::Audio() const { return *audio_; }

Enums::StateGame TestTable::State() const { return gameManager->stateGame; }

void TableFixture::SetUp() {
    // The score and other values in Contains are static and outlive a table, so they are reset
    // before the new one is built.
    Contains::ResetRunState();
    table = std::make_unique<TestTable>(engine, Options());
}

// Destroys the table here, while the fixture and the engine it refers to still exist.
void TableFixture::TearDown() { table.reset(); }
