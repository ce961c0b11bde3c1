#pragma once
// Contains: the game's constants, its process-wide counters and switches, and the stored
// settings as typed accessors over the preference store.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/enums.h"

struct Contains {
    // ---- constants
    static constexpr const char* GamePlayScene = "PlayingScreen";
    static constexpr int NumberCards = 52;
    static constexpr int MaximumHolderCards = 7;
    static constexpr float DistanceSortUnlockedCards = 0.7f;
    static constexpr float DistanceSortLockedCards = 0.3f;
    static constexpr float DistanceSortReview = 0.1f;
    static constexpr float DistanceSortHintCards = 0.5f;
    static constexpr float OffSetWidthCard = 1.5f;
    static constexpr float OffSetHeightCard = 2.0f;
    static constexpr float DurationMoving = 0.1f;
    static constexpr float DurationDraw = 0.07f;
    static constexpr float DurationFade = 0.4f;
    static constexpr float DurationPreview = 1.0f;
    static constexpr int ScoreMoveCards = 5;
    static constexpr int ScoreResultCards = 10;
    // Deals are numbered from 1 to MaxDeal: the number seeds the shuffle.
    static constexpr uint64_t MaxDeal = 999'999'999;
    static constexpr size_t KeptWinnableDeals = 3;

    // ---- counters and switches of the running program (not stored)
    static inline int Score = 0;
    static int Moves() { return moves; }
    static void SetMoves(int value);  // clamped to 0..99999
    static inline bool IsSoundOn = true;
    static inline bool IsMusicOn = true;

    // ---- stored settings
    static Enums::Themes CurrentStyle();         // "Style": "Default" reads Default, anything else Candy
    static void SetCurrentStyle(Enums::Themes);  // other values store nothing
    static bool IsRightHanded();                 // "RightHanded": exactly 1 is right-handed
    static void SetIsRightHanded(bool);
    // Easier-to-read cards and calm motion: each stored as an int, exactly 1 is on.
    static bool IsFourColourSuits();  // "FourColourSuits": every suit in an ink of its own
    static void SetIsFourColourSuits(bool);
    static bool IsLargeIndices();  // "LargeIndices": larger corner indices on the faces
    static void SetIsLargeIndices(bool);
    static bool IsReducedMotion();  // "ReducedMotion": decorative motion kept calm
    static void SetIsReducedMotion(bool);
    // "WinnableDealsOnly" (int, exactly 1 is on): a new game deals only deals shown winnable.
    static bool IsWinnableDealsOnly();
    static void SetIsWinnableDealsOnly(bool);
    // Deal numbers shown winnable in Easy or Hard, ready for the next games: "WinnableEasy",
    // "WinnableHard", numbers from 1 to MaxDeal apart by spaces. Whatever else the text holds
    // is skipped; at most KeptWinnableDeals are read or written.
    static std::vector<uint64_t> WinnableDeals(Enums::ModeGame mode);
    static void SetWinnableDeals(Enums::ModeGame mode, const std::vector<uint64_t>& deals);
    static int BestScoreOnEasy();
    static void SetBestScoreOnEasy(int);
    static int BestScoreOnHard();
    static void SetBestScoreOnHard(int);
    static int BestMovesOnEasy();
    static void SetBestMovesOnEasy(int);
    static int BestMoveOnHard();
    static void SetBestMoveOnHard(int);
    static float BestTimeOnEasy();
    static void SetBestTimeOnEasy(float);
    static float BestTimeOnHard();
    static void SetBestTimeOnHard(float);
    static float TotalTimeOnEasy();
    static void SetTotalTimeOnEasy(float);
    static float TotalTimeOnHard();
    static void SetTotalTimeOnHard(float);

    // The counts beside the records, per mode (0 when there are none yet).
    static int GamesPlayedOnEasy();
    static void SetGamesPlayedOnEasy(int);
    static int GamesPlayedOnHard();
    static void SetGamesPlayedOnHard(int);
    static int GamesWonOnEasy();
    static void SetGamesWonOnEasy(int);
    static int GamesWonOnHard();
    static void SetGamesWonOnHard(int);
    static int StreakOnEasy();  // wins in a row, up to the last game
    static void SetStreakOnEasy(int);
    static int StreakOnHard();
    static void SetStreakOnHard(int);
    static int BestStreakOnEasy();
    static void SetBestStreakOnEasy(int);
    static int BestStreakOnHard();
    static void SetBestStreakOnHard(int);

    // Puts the counters and switches back to their values at program start (tests).
    static void ResetRunState();

private:
    static inline int moves = 0;
};
