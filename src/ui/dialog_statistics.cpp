/*
 * Turns the stored statistics of both modes into text and fills the table with them. Show loads
 * the figures afresh each time, so reopening the dialog is enough to bring it up to date. AskReset
 * relies on this: it hands over to the yes/no dialog, and both answers lead back here through
 * DialogSystem.
 */
#include "ui/dialog_statistics.h"

#include <cmath>
#include <cstdio>

#include "core/enums.h"
#include "ui/dialog_system.h"

namespace {
constexpr const char* kNoRecord = "-";
constexpr const char* kResetTitle = "Statistics";
constexpr const char* kResetMessage = "Do you want to reset the statistics.";

std::string Clock(float seconds) {
    // Rounded to whole seconds before the split, so 59.6 becomes 60 and reads 01:00, and 3725
    // reads 1:02:05.
    const int total = static_cast<int>(std::lround(seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
    return text;
}

std::string OrNone(int value) { return value > 0 ? std::to_string(value) : kNoRecord; }
}  // namespace

// The case numbers follow the order of kRowNames; a row added or moved there must change here too.
// A row past the last gives an empty text.
std::string DialogStatistics::RowText(size_t row, const ModeStatistics& s) {
    switch (row) {
        case 0: return std::to_string(s.played);
        case 1: return std::to_string(s.won);
        case 2: return s.played > 0 ? std::to_string(s.WinRate()) + "%" : kNoRecord;
        case 3: return std::to_string(s.streak);
        case 4: return std::to_string(s.bestStreak);
        case 5: return s.bestTime > 0 ? Clock(s.bestTime) : kNoRecord;
        case 6: return OrNone(s.bestScore);
        case 7: return OrNone(s.fewestMoves);
        default: return {};
    }
}

void DialogStatistics::ShowFigures() {
    // Easy first, then Hard: the index must match the second index of values.
    const ModeStatistics modes[2] = {statistics::Load(Enums::ModeGame::Easy), statistics::Load(Enums::ModeGame::Hard)};
    for (size_t row = 0; row < values.size(); ++row)
        for (int mode = 0; mode < 2; ++mode)
            for (const Ref<TextView>& text : values[row][mode])
                if (TextView* view = text.Get()) view->SetText(RowText(row, modes[mode]));
}

void DialogStatistics::Show() {
    SwitchThemeContent(Content_Default.Get(), Content_Candy.Get());
    ShowFigures();
    DialogInterface::Show();
}

void DialogStatistics::Close(std::function<void()> onClose) {
    Hide();
    if (onClose) onClose();
}

void DialogStatistics::AskReset() {
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) return;
    // The callbacks capture nothing and look DialogSystem up again when they run. The last one,
    // for closing without an answer, is null, so the statistics do not come back then.
    dialogs->ShowYesNo(
        kResetTitle, kResetMessage,
        [] {
            statistics::Reset();
            // Back to the figures, now at nothing.
            if (DialogSystem* d = DialogSystem::Instance()) d->ShowDialogStatistics();
        },
        [] {
            if (DialogSystem* d = DialogSystem::Instance()) d->ShowDialogStatistics();
        },
        nullptr);
}
