// The win's celebration: confetti over the table and under the banner's panel, for a few
// seconds, skipped by a tap, with its sparkle only when Sound is on; the banner and its
// restart lock keep their timings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/components/win_celebration.h"
#include "content/scenes/game_session.h"
#include "core/contains.h"
#include "platform/audio/audio.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "play/game_play.h"
#include "ui/dialog_options.h"
#include "ui/hud_system.h"

namespace {

using content::WinCelebration;
using WinCelebrationTest = GameSessionTest;

WinCelebration* Celebration(GameSession& s) {
    SceneNode* node = s.Find("Celebration");
    return node ? node->GetComponent<WinCelebration>() : nullptr;
}

bool Shown(GameSession& s) {
    SceneNode* node = s.Find("Celebration");
    return node && node->ActiveInHierarchy();
}

// Unmuted plays of the sparkle on the audio device.
int AudibleSparkles(GameSession& s) {
    const std::vector<AudioRecorder::Call>& calls = s.audio->calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const AudioRecorder::Call& c) {
        return c.kind == AudioRecorder::Call::Kind::OneShot && c.clip == "Celebration" && !c.mute;
    }));
}

TEST_F(WinCelebrationTest, AWinRainsConfettiUnderTheBannerForAFewSeconds) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    EXPECT_FALSE(Shown(s));
    HudSystem::Instance()->EnableWin();
    s.Frames(1);
    ASSERT_TRUE(Shown(s));
    WinCelebration* celebration = Celebration(s);
    ASSERT_TRUE(celebration && celebration->IsPlaying());
    // Drawn after the veil and before the panel: over the table, under the banner's words.
    SceneNode* node = celebration->Node();
    SceneNode* banner = node->Parent();
    EXPECT_GT(node->SiblingIndex(), banner->FindChild("Veil")->SiblingIndex());
    EXPECT_LT(node->SiblingIndex(), banner->FindChild("PanelDefault")->SiblingIndex());

    // The pieces fall.
    s.Seconds(1.2f);
    std::vector<SceneNode*> pieces;
    for (int i = 0; i < node->ChildCount(); ++i) pieces.push_back(node->Child(i));
    ASSERT_EQ(pieces.size(), static_cast<size_t>(WinCelebration::kPieces));
    std::vector<float> heights;
    for (SceneNode* piece : pieces) heights.push_back(piece->LocalPosition().y);
    s.Seconds(0.5f);
    int fell = 0, seen = 0;
    const Vec3 panel = celebration->hiddenBehind;
    ASSERT_GT(panel.x, 0.0f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        fell += pieces[i]->LocalPosition().y < heights[i];
        const ImageView* view = pieces[i]->GetComponent<ImageView>();
        const Vec3 at = pieces[i]->LocalPosition();
        seen += view->color.a > 0;
        // Wholly behind the banner's panel: not drawn, so nothing shows through it.
        const bool behind =
            std::fabs(at.x) + view->size.x * 0.5f < panel.x - 2 && std::fabs(at.y) + view->size.y * 0.5f < panel.y - 2;
        EXPECT_TRUE(!behind || view->color.a == 0.0f) << "piece " << i;
    }
    EXPECT_GT(fell, WinCelebration::kPieces / 2);
    EXPECT_GT(seen, WinCelebration::kPieces / 3);

    // It ends by itself, well before the restart is allowed, and leaves the banner up.
    ASSERT_TRUE(s.RunUntil([&] { return !Shown(s); }, WinCelebration::kSeconds));
    EXPECT_FALSE(HudSystem::Instance()->IsReadyRestart);
    EXPECT_TRUE(HudSystem::Instance()->UIBanner->ActiveSelf());
}

TEST_F(WinCelebrationTest, ATapOnTheBannerSkipsItAndRestartsNothing) {
    for (const char* where : {"beside the panel", "on New game"}) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame());
        GamePlay* game = GamePlay::Instance();
        HudSystem::Instance()->EnableWin();
        s.Seconds(0.5f);
        ASSERT_TRUE(Celebration(s)->IsPlaying()) << where;
        if (std::string(where) == "on New game")
            s.TapNamed("NewGameButton");
        else
            s.backend.Tap({12, 12, 0});
        EXPECT_FALSE(Celebration(s)->IsPlaying()) << where;
        s.Seconds(WinCelebration::kSkipSeconds + 0.05f);
        EXPECT_FALSE(Shown(s)) << where;
        EXPECT_EQ(GamePlay::Instance(), game) << where << ": the restart is still locked";
        EXPECT_TRUE(HudSystem::Instance()->UIBanner->ActiveSelf()) << where;
    }
}

TEST_F(WinCelebrationTest, ItsSparkleIsHeardOnlyWithSoundOn) {
    for (bool soundOn : {true, false}) {
        GameSession s;
        ASSERT_TRUE(s.StartDealtGame());
        DialogOptions::OnSoundChanged(soundOn);
        s.Frames(1);
        HudSystem::Instance()->EnableWin();
        s.Seconds(0.5f);
        EXPECT_TRUE(Shown(s));
        EXPECT_EQ(AudibleSparkles(s), soundOn ? 1 : 0) << "sound " << (soundOn ? "on" : "off");
    }
}

TEST_F(WinCelebrationTest, ALossHasNone) {
    GameSession s;
    ASSERT_TRUE(s.StartDealtGame());
    HudSystem::Instance()->EnableLose();
    s.Seconds(0.5f);
    EXPECT_TRUE(HudSystem::Instance()->UIBanner->ActiveSelf());
    EXPECT_FALSE(Shown(s));
}

}  // namespace
