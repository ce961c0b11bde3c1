// The real scenes quit and started again: a game left with a dialog open (or the settings
// menu up) comes back as the player left it, without the mode choice, and undo after the
// restart takes back the moves made before it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/scenes/game_session.h"
#include "platform/document_store.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/save_game_system.h"
#include "support/game/table_snapshot.h"
#include "table/hiden_cards_manager.h"
#include "ui/dialog_system.h"
#include "ui/touch_event_system.h"

namespace {

using ResumeScenesTest = GameSessionTest;
using Texts = std::map<std::string, std::string>;

Texts& StoredTexts(Engine& engine) { return static_cast<MemoryDocumentStore&>(engine.Documents()).texts_; }

void TurnStock(GameSession& s, int times) {
    for (int i = 0; i < times; ++i) {
        s.TapWorld(HidenCardsManager::Instance()->TransformCardsHidden->Position());
        s.Settle();
    }
}

TEST_F(ResumeScenesTest, AGameLeftWithADialogOpenComesBackAsItWasAndItsUndoStillWorks) {
    struct Case {
        const char* name;
        const char* opens;  // the button tapped just before the quit
    };
    for (const Case c : {Case{"the options", "OptionsButton"}, Case{"the restart question", "RestartButton"},
                         Case{"the themes", "ThemesButton"}, Case{"the settings menu", "MenuButton"}}) {
        SCOPED_TRACE(c.name);
        Texts texts;
        TableSnapshot left;
        std::vector<TableSnapshot> afterUndos;
        {
            GameSession s;
            ASSERT_TRUE(s.StartDealtGame(Enums::ModeGame::Hard));
            TurnStock(s, 4);
            s.TapNamed(c.opens);
            s.Seconds(1.0f);
            left = TableSnapshot::Take();
            s.engine.Lifecycle().Quit();  // as the loop does when the window closes
            texts = StoredTexts(s.engine);
            // What undo gives in the run that goes on.
            for (int i = 0; i < 3 && TouchEventSystem::Instance()->TouchEscape(); ++i) s.Seconds(1.0f);
            ASSERT_FALSE(DialogSystem::Instance()->IsHaveDialogUsing());
            for (int i = 0; i < 2; ++i) {
                TouchEventSystem::Instance()->TouchUndo();
                s.Seconds(0.5f);
                s.Settle();
                afterUndos.push_back(TableSnapshot::Take());
            }
        }
        ASSERT_EQ(texts.count(SaveGameSystem::kDocumentName), 1u);
        ASSERT_NE(afterUndos.front(), left) << "the undo took nothing back";
        SessionOptions options;
        options.seed = 999;  // another deal: what comes back is the saved table
        options.prepare = [&texts](Engine& engine) { StoredTexts(engine) = texts; };
        GameSession s(options);
        ASSERT_TRUE(s.RunUntil([] {
            const GameManager* m = GameManager::Instance();
            return m && m->stateGame == Enums::StateGame::Playing;
        }, 20));
        s.Settle();
        EXPECT_TRUE(GamePlay::Instance()->IsResumedGame);
        EXPECT_EQ(GameManager::Instance()->ModeGame, Enums::ModeGame::Hard);
        EXPECT_EQ(TableSnapshot::Take(), left);
        for (const TableSnapshot& expected : afterUndos) {
            TouchEventSystem::Instance()->TouchUndo();
            s.Seconds(0.5f);
            s.Settle();
            EXPECT_EQ(TableSnapshot::Take(), expected);
        }
    }
}

}  // namespace
