// Keeping the game in progress between runs: capture and restore of the table, and the
// per-frame check that writes it after each completed action.

#include "play/save_game_system.h"

#include <iterator>
#include <map>

#include "cards/card_behaviour.h"
#include "cards/card_names.h"
#include "core/contains.h"
#include "core/log_game.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "play/game_counters.h"
#include "play/game_manager.h"
#include "play/game_play.h"
#include "play/time_system.h"
#include "play/undo_system.h"
#include "table/helper_cards_manager.h"
#include "table/hiden_cards_manager.h"
#include "table/playing_cards_manager.h"
#include "table/result_cards_manager.h"
#include "ui/hud_system.h"

namespace {

// The loops below cast 0 to count - 1 straight to the pile enums, so index k in a SavedGame is the
// pile with enumerator value k. Renumbering the enums would put the piles of an existing save in
// the wrong places.
constexpr int kTableauCount = static_cast<int>(std::size(kTableauPiles));
constexpr int kFoundationCount = static_cast<int>(std::size(kFoundations));

// Cards are saved by name because their pointers mean nothing in the next run; Restore maps the
// names back to cards.
std::string NameOf(const CardBehaviour* card) {
    const CardDataProperties* data = card ? card->GetDataCard() : nullptr;
    return data ? CardName(data->cardType, data->GetCardValue()) : std::string("??");
}

// Keeps the pile's order and puts "#" before a face-down card: a locked card named X is saved as
// "#X", an unlocked one as "X".
std::vector<std::string> PileNames(const std::vector<CardBehaviour*>& pile) {
    std::vector<std::string> names;
    for (const CardBehaviour* card : pile) names.push_back((card && card->IsUnlocked() ? "" : "#") + NameOf(card));
    return names;
}

// FNV-1a over the words of the table, so a frame can tell a changed table cheaply.
struct KeyHash {
    uint64_t h = 1469598103934665603ull;
    // Feeds all eight bytes, lowest first: Add(0x0102) mixes in 02, then 01, then six zeros. The
    // multiplication after each byte makes the result depend on the order of the words.
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    // The size goes in first to mark where a pile begins; without it the piles [A, B] [C] and [A]
    // [B, C] would feed the same words.
    void AddPile(const std::vector<CardBehaviour*>& pile) {
        Add(pile.size());
        for (const CardBehaviour* card : pile) {
            // The address stands for the card, so keys can be compared only within one run and
            // must not go into the saved game.
            Add(reinterpret_cast<uintptr_t>(card));
            Add(card && card->IsUnlocked() ? 1 : 0);
        }
    }
};

}  // namespace

void SaveGameSystem::Awake() { instance_ = this; }

void SaveGameSystem::OnEnable() {
    RegisterSystem::OnEnable();
    // The callback captures this, so listening has to end before the object does; OnDisable and
    // OnDestroy both stop it.
    listening_.Start(Engine::Get().Lifecycle(), [this](AppEvent event) {
        if (event == AppEvent::Hidden || event == AppEvent::Quitting) SaveNow();
    });
}

void SaveGameSystem::OnDisable() {
    listening_.Stop();
    RegisterSystem::OnDisable();
}

void SaveGameSystem::OnDestroy() {
    listening_.Stop();
    // Another system's Awake may have taken the pointer over by now, so it is cleared only while
    // it still names this object.
    if (instance_.Get() == this) instance_ = nullptr;
}

// Each manager is optional here: an absent one leaves its part of the SavedGame at the defaults.
SavedGame SaveGameSystem::Capture() {
    SavedGame game;
    if (const GameManager* manager = GameManager::Instance()) game.mode = manager->ModeGame;
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (int k = 0; k < kTableauCount; ++k)
            game.tableau[k] = PileNames(*tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)));
    if (ResultCardsManager* foundations = ResultCardsManager::Instance())
        for (int k = 0; k < kFoundationCount; ++k)
            game.foundations[k] = PileNames(*foundations->Pile(static_cast<Enums::ResultManager>(k)));
    if (const HidenCardsManager* stock = HidenCardsManager::Instance()) {
        game.stock = PileNames(stock->cardsUsingLock);
        game.waste = PileNames(stock->cardUsingUnlock);
    }
    game.score = Contains::Score;
    game.moves = Contains::Moves();
    if (const GameManager* manager = GameManager::Instance()) game.deal = manager->deals.current;
    if (const TimeSystem* time = TimeSystem::Instance()) {
        game.hour = time->Hour;
        game.minute = time->Minute;
        game.second = time->Second;
    }
    if (const UndoSystem* undo = UndoSystem::Instance()) {
        for (const std::vector<History>& group : undo->states) {
            std::vector<SavedRecord> records;
            for (const History& h : group) {
                // The data field of a History is not copied, since Restore fetches it again from
                // the card.
                SavedRecord r;
                r.card = NameOf(h.card);
                r.holderPlay = h.HolderPlay;
                r.holderResult = h.HolderResult;
                r.isCardOnHint = h.IsCardOnHint;
                r.isOnShowerCard = h.IsOnShowerCard;
                r.score = h.Score;
                r.isCardUnlock = h.IsCardUnlock;
                r.position = h.position;
                if (h.cardsFollow) {
                    // The optional is filled even when the list is empty, so "no list" and "an
                    // empty list" stay distinct after a reload.
                    r.cardsFollow.emplace();
                    for (const CardBehaviour* carried : *h.cardsFollow) r.cardsFollow->push_back(NameOf(carried));
                }
                records.push_back(std::move(r));
            }
            game.undo.push_back(std::move(records));
        }
    }
    return game;
}

bool SaveGameSystem::Restore(const SavedGame& game) {
    GamePlay* play = GamePlay::Instance();
    GameManager* manager = GameManager::Instance();
    PlayingCardsManager* tableau = PlayingCardsManager::Instance();
    ResultCardsManager* foundations = ResultCardsManager::Instance();
    HidenCardsManager* stock = HidenCardsManager::Instance();
    UndoSystem* undo = UndoSystem::Instance();
    // All the managers that hold the table are required before anything changes; the clock and the
    // HUD further down are optional.
    if (!play || !manager || !tableau || !foundations || !stock || !undo) return false;

    std::map<std::string, CardBehaviour*> byName;
    for (CardBehaviour* card : play->cardGet)
        if (card && card->GetDataCard()) byName[NameOf(card)] = card;
    // Cards with equal names would share one map entry, so a full count also shows that the names
    // are distinct. This is the last point at which Restore can fail, and the piles are still
    // untouched.
    if (static_cast<int>(byName.size()) != Contains::NumberCards) return false;
    auto cardNamed = [&](const std::string& word) -> CardBehaviour* {
        auto it = byName.find(!word.empty() && word[0] == '#' ? word.substr(1) : word);
        return it == byName.end() ? nullptr : it->second;
    };

    // Rebuilds one pile in saved order, taking each card's face from the "#" mark. It sets lists
    // and card states but no positions.
    auto place = [&](const std::vector<std::string>& names, std::vector<CardBehaviour*>& pile, Enums::CardBoard board) {
        pile.clear();
        for (const std::string& word : names) {
            CardBehaviour* card = cardNamed(word);
            if (!card) continue;  // the reader has checked every name
            if (SceneNode* node = card->Node()) node->SetActive(true);
            card->UnlockCard(word[0] != '#');
            card->UpdateStateCard(board);
            pile.push_back(card);
        }
    };
    for (int k = 0; k < kTableauCount; ++k)
        place(game.tableau[k], *tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)), Enums::CardBoard::CardUse);
    for (int k = 0; k < kFoundationCount; ++k)
        place(game.foundations[k], *foundations->Pile(static_cast<Enums::ResultManager>(k)), Enums::CardBoard::CardUse);
    place(game.stock, stock->cardsUsingLock, Enums::CardBoard::CardHint);
    place(game.waste, stock->cardUsingUnlock, Enums::CardBoard::CardHint);
    // The layout runs once all the piles are filled, because it works from the finished lists.
    tableau->SortCards();
    foundations->SortCards();
    stock->RefreshCards();

    undo->states.clear();
    for (const std::vector<SavedRecord>& group : game.undo) {
        std::vector<History> records;
        for (const SavedRecord& r : group) {
            History h;
            h.card = cardNamed(r.card);
            if (!h.card) continue;
            h.data = h.card->GetProperties();
            h.HolderPlay = r.holderPlay;
            h.HolderResult = r.holderResult;
            h.IsCardOnHint = r.isCardOnHint;
            h.IsOnShowerCard = r.isOnShowerCard;
            h.Score = r.score;
            h.IsCardUnlock = r.isCardUnlock;
            h.position = r.position;
            if (r.cardsFollow) {
                h.cardsFollow.emplace();
                for (const std::string& name : *r.cardsFollow)
                    if (CardBehaviour* carried = cardNamed(name)) h.cardsFollow->push_back(carried);
            }
            records.push_back(std::move(h));
        }
        // A group left without records is dropped, so no undo step is empty.
        if (!records.empty()) undo->states.push_back(std::move(records));
    }
    // history is a copy of the newest group, or empty when there is nothing to undo.
    undo->history = undo->states.empty() ? std::vector<History>{} : undo->states.back();

    manager->ModeGame = game.mode;
    GameCounters::SetScore(game.score);
    GameCounters::SetMoves(game.moves);
    if (TimeSystem* time = TimeSystem::Instance()) {
        time->Hour = game.hour;
        time->Minute = game.minute;
        time->Second = game.second;
    }
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateTimeDisplay();
    return true;
}

std::optional<SavedGame> SaveGameSystem::LoadStored() {
    DocumentStore& documents = GetEngine().Documents();
    const DocumentRead read = documents.Read(kDocumentName);
    if (read.status == DocumentRead::Status::Missing) return std::nullopt;
    // Starts as the store's reason for a failed read; if the text was read but does not parse,
    // ParseSavedGame replaces it.
    std::string problem = read.problem;
    if (read.status == DocumentRead::Status::Read) {
        if (std::optional<SavedGame> game = ParseSavedGame(read.text, problem)) return game;
    }
    // Moving the document away keeps it from being overwritten by the first save of the new game.
    const std::string aside = documents.SetAside(kDocumentName);
    LogGame::DebugLogWarning("The saved game could not be read (" + problem + "); it is kept as " + aside +
                             " and a new game starts");
    return std::nullopt;
}

// True only between actions. A SavedGame has no place for a flight, a drag or a half-done undo, so
// a table caught in one could not be resumed.
bool SaveGameSystem::Settled() const {
    const GameManager* manager = GameManager::Instance();
    const UndoSystem* undo = UndoSystem::Instance();
    const GamePlay* play = GamePlay::Instance();
    if (!manager || !undo || !play || manager->stateGame != Enums::StateGame::Playing || !undo->IsReadyUndo)
        return false;
    if (const HelperCardsManager* helper = HelperCardsManager::Instance(); helper && helper->IsExistsAnyCardsInTheHolder())
        return false;
    TweenSystem& tweens = GetEngine().Tweens();
    for (const CardBehaviour* card : play->cardGet) {
        if (!card) continue;
        if (card->IsDrag || (card->Node() && tweens.HasTweens(card->Node()))) return false;
    }
    return true;
}

// Covers the piles, faces, score, moves and number of undo groups, but not the clock: otherwise
// the key would change every second and each change would cause a write.
uint64_t SaveGameSystem::TableKey() const {
    KeyHash key;
    if (PlayingCardsManager* tableau = PlayingCardsManager::Instance())
        for (int k = 0; k < kTableauCount; ++k) key.AddPile(*tableau->Pile(static_cast<Enums::CardPlayingEnums>(k)));
    if (ResultCardsManager* foundations = ResultCardsManager::Instance())
        for (int k = 0; k < kFoundationCount; ++k) key.AddPile(*foundations->Pile(static_cast<Enums::ResultManager>(k)));
    if (const HidenCardsManager* stock = HidenCardsManager::Instance()) {
        key.AddPile(stock->cardsUsingLock);
        key.AddPile(stock->cardUsingUnlock);
    }
    key.Add(static_cast<uint64_t>(Contains::Score));
    key.Add(static_cast<uint64_t>(Contains::Moves()));
    if (const UndoSystem* undo = UndoSystem::Instance()) key.Add(undo->states.size());
    return key.h;
}

void SaveGameSystem::Write() {
    // A refused write (a full disk or storage) is tried again after the next action or at
    // the next hide or quit, not in every frame while the table stands still.
    GetEngine().Documents().Write(kDocumentName, SavedGameToJson(Capture()));
    savedKey_ = TableKey();
}

void SaveGameSystem::OnUpdate() {
    const GameManager* manager = GameManager::Instance();
    if (stopped_ || !manager) return;
    if (manager->stateGame == Enums::StateGame::GameOver) {
        // Forget sets stopped_, so the next frames return above and the removal happens once.
        Forget();
        return;
    }
    // Settled is tested first, so the hash is not computed while cards move.
    if (Settled() && TableKey() != savedKey_) Write();
}

void SaveGameSystem::SaveNow() {
    const GameManager* manager = GameManager::Instance();
    if (stopped_ || !manager || manager->stateGame != Enums::StateGame::Playing) return;
    // A card in flight has a tween, which would make Settled false and lose this save; landing the
    // cards first avoids that.
    if (GamePlay* play = GamePlay::Instance()) play->LandFlyingCards();
    // The key is not compared here: the table may be unchanged since the last write while the
    // clock has moved on.
    if (Settled()) Write();
}

void SaveGameSystem::NewGameDealt() {
    GetEngine().Documents().Remove(kDocumentName);
    // A real table is practically certain to hash to something other than 0, so the first settled
    // frame in play writes the new game.
    savedKey_ = 0;
}

void SaveGameSystem::Forget() {
    if (stopped_) return;
    GetEngine().Documents().Remove(kDocumentName);
    // Nothing in this class clears the flag again, so a later hide or quit cannot write the
    // finished game back.
    stopped_ = true;
}
