// The card's error shake: switched on by the "IsRotation" parameter, off 0.05 s later,
// restarted rather than stacked.

#include "play/moves/moves_fixture.h"

namespace {

class ErrorFeedbackTest : public MovesTest {
protected:
    void SetUp() override {
        MovesTest::SetUp();
        TableLayout layout;
        layout.tableau[0] = "9H";
        Lay(layout);
        card = Card("9H");
    }
    CardBehaviour* card = nullptr;
};

TEST_F(ErrorFeedbackTest, TheShakeSetsTheRotationParameterAndClearsItFiftyMillisecondsLater) {
    const double start = engine.Time().time;
    card->DoErrorChoise();
    EXPECT_TRUE(card->animation->GetBool("IsRotation"));
    ASSERT_TRUE(table->RunUntil([&] { return !IsShaking(card); }, 1.0f));
    // The parameter is looked at once per frame, so the end may be seen a little late; a frame and
    // a half, 0.025 s, is allowed.
    EXPECT_NEAR(engine.Time().time - start, 0.05, 1.5 * TestTable::kFrame);
}

TEST_F(ErrorFeedbackTest, ASecondShakeWithinTheTimeRestartsItSoItEndsAfterTheSecond) {
    card->DoErrorChoise();
    table->Frames(2);  // 0.033 s
    card->DoErrorChoise();
    const double second = engine.Time().time;
    // Only 0.033 s have passed since the second shake, so the parameter must still be set. If the
    // first timer had been left running, it would have cleared it at 0.05 s.
    table->Frames(2);  // 0.067 s after the first: the first would have ended
    EXPECT_TRUE(IsShaking(card));
    ASSERT_TRUE(table->RunUntil([&] { return !IsShaking(card); }, 1.0f));
    EXPECT_NEAR(engine.Time().time - second, 0.05, 1.5 * TestTable::kFrame);
    // No call may be left waiting, since it could cut a later shake short.
    EXPECT_FALSE(card->IsInvoking("TurnOffErrorNotification"));
}

TEST_F(ErrorFeedbackTest, TurningTheNotificationOffClearsTheParameter) {
    card->DoErrorChoise();
    card->TurnOffErrorNotification();
    EXPECT_FALSE(IsShaking(card));
}

TEST_F(ErrorFeedbackTest, ACardWithoutAnAnimationControllerShakesNothingAndGoesOn) {
    card->animation = nullptr;
    card->DoErrorChoise();
    table->Seconds(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ErrorFeedbackTest, TheShakePlaysNoSound) {
    // Counts every recorded audio call, whatever its kind, so a sound under any name would show.
    const size_t calls = table->Audio().calls.size();
    card->DoErrorChoise();
    table->Seconds(0.1f);
    EXPECT_EQ(table->Audio().calls.size(), calls);
}

}  // namespace
