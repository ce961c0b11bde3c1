// The clock of playing seconds: what a tick counts, when it counts, and the time text.

#include <gtest/gtest.h>

#include "play/game_manager.h"
#include "play/time_system.h"
#include "play_test_support.h"

namespace {

using play_test::ArrangedTable;

// Calls UpdateTime directly, so most cases count ticks without waiting for engine time, and reads
// the result back from the clock's three numbers or its text. SetUp leaves the clock at zero and
// the game in Playing, because ticks in the other states do not move the time. The last two cases
// rest on the clock's own schedule instead: one lets engine seconds pass, the other runs the
// destruction step and sees the schedule gone.
class TimeSystemTest : public ArrangedTable {
protected:
    void SetUp() override {
        ArrangedTable::SetUp();
        table->Frames(1);
        clock = table->time;
        // Cleared after the frame above, so whatever that frame did to the clock cannot shift the
        // counts the cases expect.
        clock->Hour = clock->Minute = clock->Second = 0;
        table->gameManager->stateGame = Enums::StateGame::Playing;
    }
    void Tick(int times) {
        for (int i = 0; i < times; ++i) clock->UpdateTime();
    }
    TimeSystem* clock = nullptr;
};

TEST_F(TimeSystemTest, SecondsTurnIntoMinutesAndHours) {
    Tick(59);
    EXPECT_EQ(clock->GetTimeDisplay(), "Time: 00:59");
    Tick(1);
    EXPECT_EQ(clock->GetTimeDisplay(), "Time: 01:00");
    EXPECT_EQ(clock->Minute, 1);
    EXPECT_EQ(clock->Second, 0);
    // 60 ticks are already counted, so 3540 more make one full hour, where the text gains its
    // third part: 59:59 turns into 01:00:00.
    Tick(3600 - 60);
    EXPECT_EQ(clock->GetTimeDisplay(), "Time: 01:00:00");
    EXPECT_EQ(clock->Hour, 1);
    EXPECT_EQ(clock->Minute, 0);
}

TEST_F(TimeSystemTest, HourStopsAt999WhileMinutesAndSecondsTurn) {
    clock->Hour = 999;
    clock->Minute = 59;
    clock->Second = 59;
    Tick(1);
    EXPECT_EQ(clock->Hour, 999);
    EXPECT_EQ(clock->Minute, 0);
    EXPECT_EQ(clock->Second, 0);
    // From 999:00:00, 61 ticks carry once into the minutes and leave one second.
    Tick(61);
    EXPECT_EQ(clock->Hour, 999);
    EXPECT_EQ(clock->Minute, 1);
    EXPECT_EQ(clock->Second, 1);
}

TEST_F(TimeSystemTest, TimeTextPadsEachNumberToTwoDigits) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "Time: 00:00"},       {0, 5, 3, "Time: 05:03"},         {0, 59, 59, "Time: 59:59"},
        {1, 0, 0, "Time: 01:00:00"},    {7, 8, 9, "Time: 07:08:09"},      {123, 4, 56, "Time: 123:04:56"},
        {999, 59, 59, "Time: 999:59:59"},
    };
    // The hour part appears from one hour on. Two digits are the least width, not a limit, so 123
    // keeps its three.
    for (const Case& c : cases) {
        clock->Hour = c.hour;
        clock->Minute = c.minute;
        clock->Second = c.second;
        EXPECT_EQ(clock->GetTimeDisplay(), c.text) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(TimeSystemTest, TicksOutsidePlayingLeaveTheTime) {
    for (Enums::StateGame state : {Enums::StateGame::None, Enums::StateGame::Start, Enums::StateGame::Pause,
                                   Enums::StateGame::Waiting, Enums::StateGame::GameOver}) {
        table->gameManager->stateGame = state;
        Tick(5);
        EXPECT_EQ(clock->Second, 0) << "state " << static_cast<int>(state);
    }
    table->gameManager->stateGame = Enums::StateGame::Playing;
    Tick(5);
    EXPECT_EQ(clock->Second, 5);
}

TEST_F(TimeSystemTest, TickWithoutGameManagerDoesNothing) {
    // A frame passes after Destroy before the instance is checked, so the ticks below really find
    // no game manager.
    table->gameManager->Node()->Destroy();
    table->Frames(1);
    ASSERT_EQ(GameManager::Instance(), nullptr);
    Tick(3);
    EXPECT_EQ(clock->Second, 0);
}

// The clock runs on its own one-second schedule and counts only the Playing seconds.
TEST_F(TimeSystemTest, ScheduledTickCountsOnlyPlayingSeconds) {
    EXPECT_TRUE(clock->IsInvoking("UpdateTime"));
    // Start half-way between two ticks so a window of whole seconds holds exactly that many.
    table->RunUntil([&] {
        const double t = engine.Time().time;
        return t - static_cast<int>(t) >= 0.5;
    });
    const int before = clock->Second;
    table->Seconds(5);
    EXPECT_EQ(clock->Second, before + 5);

    table->gameManager->stateGame = Enums::StateGame::Waiting;
    table->Seconds(3);
    EXPECT_EQ(clock->Second, before + 5);
    table->gameManager->stateGame = Enums::StateGame::GameOver;
    table->Seconds(3);
    EXPECT_EQ(clock->Second, before + 5);
}

TEST_F(TimeSystemTest, DestructionStepUnregistersAndCancelsTheTick) {
    ASSERT_EQ(TimeSystem::Instance(), clock);
    ASSERT_TRUE(clock->IsInvoking("UpdateTime"));
    // Called directly rather than by destroying the node, so the clock can still be read after the
    // three seconds.
    clock->OnDestroy();
    EXPECT_EQ(TimeSystem::Instance(), nullptr);
    EXPECT_FALSE(clock->IsInvoking("UpdateTime"));
    table->Seconds(3);
    EXPECT_EQ(clock->Second, 0);
}

}  // namespace
