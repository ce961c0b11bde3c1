#pragma once
// DialogStatistics: the player's statistics, a column per mode, and a reset behind a
// yes/no question.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/text_view.h"
#include "play/statistics.h"
#include "ui/dialog_interface.h"

class DialogStatistics : public DialogInterface {
public:
    // The rows, top to bottom; each has a value text per mode in both contents.
    static constexpr std::array<const char*, 8> kRowNames = {
        "Played", "Won", "Win rate", "Current streak", "Best streak", "Best time", "Best score", "Fewest moves"};

    Ref<SceneNode> Content_Default;
    Ref<SceneNode> Content_Candy;
    // [row][0: Easy, 1: Hard]: the value texts of both contents.
    std::array<std::array<std::vector<Ref<TextView>>, 2>, kRowNames.size()> values;

    void Show() override;
    void Close(std::function<void()> onClose) override;
    // Asks first; Yes clears every count and record of both modes.
    void AskReset();
    // The texts shown now, as the player reads them ("—" where there is no record yet).
    void ShowFigures();

    static std::string RowText(size_t row, const ModeStatistics& stats);
};
