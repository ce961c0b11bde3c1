#pragma once
// Names of the scenes and of the nodes that the desktop app and the tests look for.
//
// The start-up scene ("Startup"):
//   "UpdateSystem"   root, persistent: the frame dispatcher
//   "Loading"        root, persistent, screen space: LoadingBehaviour; its child
//                    "LoadingScreen" holds the fade group, "Bar" (the progress) and
//                    "Message"; the whole root is inactive between loads
//   "GameInit"       root: GameInit, which hands over to "PlayingScreen"
// The game scene ("PlayingScreen"), roots in draw order:
//   "UpdateSystem", "PoolSystem", "DataSystem", "GameManager", "SoundSystems"
//                    persistent managers, one root each (the cards live under "PoolSystem")
//   "Managers"       the managers of one game
//   "Table"          the layout roots "PortraitLeft", "PortraitRight", "LandscapeLeft",
//                    "LandscapeRight", each with "Background", the empty places, the
//                    anchors "Tableau1".."Tableau7", "Foundation1".."Foundation4", "Stock",
//                    "Waste", then "StockButton" and "StockHint"
//   "HintGhost"      the hint's ghost card
//   "MovingCards"    the holder of cards in flight or dragged
//   "FocusRing"      the keyboard's focus ring ("Ring"), above every card
//   "HUD"            screen space: "Playing" (top and bottom bands, the buttons and the
//                    settings menu), "Blur", "ModePanel", "Banner", "Dialogs"

namespace content {

inline constexpr const char* kStartupScene = "Startup";

inline constexpr const char* kLoadingRoot = "Loading";
inline constexpr const char* kLoadingScreen = "LoadingScreen";
inline constexpr const char* kTableRoot = "Table";
inline constexpr const char* kMovingCardsRoot = "MovingCards";
inline constexpr const char* kFocusRingRoot = "FocusRing";
inline constexpr const char* kHintGhostRoot = "HintGhost";
inline constexpr const char* kHudRoot = "HUD";
inline constexpr const char* kManagersRoot = "Managers";

inline constexpr const char* kLayoutNames[4] = {"PortraitLeft", "PortraitRight", "LandscapeLeft", "LandscapeRight"};

}  // namespace content
