#pragma once
// The table: the four layout roots under "Table", each with its background, the pictures
// of the empty places (drawn before the cards), the pile anchors, the invisible button
// over the stock and the stock's hint pulse. It fills in the pile managers, the layout
// roots of GamePlay and the themed pictures of the HUD.

class SceneNode;
class GamePlay;
class PlayingCardsManager;
class ResultCardsManager;
class HidenCardsManager;
class HudSystem;

namespace content {

struct TableManagers {
    GamePlay* play = nullptr;
    PlayingCardsManager* tableau = nullptr;
    ResultCardsManager* foundations = nullptr;
    HidenCardsManager* stock = nullptr;
    HudSystem* hud = nullptr;
};

// Builds the "Table" root and wires the managers to it.
SceneNode* BuildTable(const TableManagers& managers);

}  // namespace content
