/*
 * Gives suits, ranks, piles, game states and sounds fixed numeric codes, and lists the real piles
 * in two arrays that a search can walk without meeting None. Zero does not mean the same
 * throughout: for suits, states, modes and sounds it is None, while for both kinds of pile it is
 * the first pile and None follows the last.
 */
#pragma once
// The game's enumerations, all 32-bit signed.

#include <cstdint>

struct Enums {
    enum class CardType : int32_t { None = 0, Club = 1, Heart = 2, Diamond = 3, Spade = 4 };
    // Ranks start at 1, so a zeroed value matches no enumerator here.
    enum class CardVariables : int32_t {
        One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7,
        Eight = 8, Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13
    };
    enum class CardBoard : int32_t { CardHint = 0, CardUse = 1 };
    enum class StateCard : int32_t { None = 0, Unlocked = 1, Collected = 2 };
    enum class StateGame : int32_t { None = 0, Start = 1, Pause = 2, Playing = 3, Waiting = 4, GameOver = 5 };
    enum class ModeGame : int32_t { None = 0, Easy = 1, Hard = 2 };
    enum class Direction : int32_t { Up = 0, Right = 1, Left = 2, Down = 3, None = 4 };
    // Each pile's value is also its position in kTableauPiles: holderThree is 2. None is 7, one
    // past the last valid index.
    enum class CardPlayingEnums : int32_t {
        holderOne = 0, holderTwo = 1, holderThree = 2, holderFour = 3,
        holderFive = 4, holderSix = 5, holderSeven = 6, None = 7
    };
    enum class ResultManager : int32_t { holderOne = 0, holderTwo = 1, holderThree = 2, holderFour = 3, None = 4 };
    enum class SoundIndex : int32_t { None = 0, Draw = 1, Error = 2, Press = 3 };
    enum class MusicIndex : int32_t {
        None = 0, Background_I = 1, Background_II = 2, Background_III = 3,
        WinMusic = 4, LoseMusic = 5, StartMusic = 6
    };
    enum class Themes : int32_t { Default = 0, Candy = 1 };
};

// The seven tableau piles and the four foundations, in their search order.
inline constexpr Enums::CardPlayingEnums kTableauPiles[] = {
    Enums::CardPlayingEnums::holderOne, Enums::CardPlayingEnums::holderTwo, Enums::CardPlayingEnums::holderThree,
    Enums::CardPlayingEnums::holderFour, Enums::CardPlayingEnums::holderFive, Enums::CardPlayingEnums::holderSix,
    Enums::CardPlayingEnums::holderSeven};
// Same order as the enumerators, so holderFour sits at index 3.
inline constexpr Enums::ResultManager kFoundations[] = {Enums::ResultManager::holderOne, Enums::ResultManager::holderTwo,
                                                        Enums::ResultManager::holderThree, Enums::ResultManager::holderFour};
