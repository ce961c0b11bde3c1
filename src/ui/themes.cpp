// The theme switch: the cards take the faces and backs of the other theme where they
// lie, and the display swaps its themed pictures.

#include <vector>

#include "cards/data_system.h"
#include "core/contains.h"
#include "play/game_play.h"
#include "ui/hud_system.h"

void GamePlay::ChangeStyleCards(Enums::Themes cardStyle) {
    // Only the two known themes exist; anything else is the default one.
    if (cardStyle != Enums::Themes::Candy) cardStyle = Enums::Themes::Default;

    Contains::SetCurrentStyle(cardStyle);
    // Before any card is restyled: a face-down card draws the back of GameThemes.
    GameThemes = cardStyle;
    if (HudSystem* hud = HudSystem::Instance()) hud->UpdateSprite(cardStyle);

    DataSystem* data = DataSystem::Instance();
    const std::vector<const CardDataProperties*>* themeData =
        data ? data->GetCardsData(static_cast<int>(cardStyle)) : nullptr;
    if (!themeData) return;
    std::vector<const CardDataProperties*> unused = *themeData;

    // Matched by suit and value, so the themes may list their faces in any order; each
    // face of the new theme goes to one card at most.
    for (CardBehaviour* card : std::vector<CardBehaviour*>(cardGet)) {
        if (!card) continue;
        const CardDataProperties* current = card->GetDataCard();
        if (!current) continue;
        for (auto it = unused.begin(); it != unused.end(); ++it) {
            const CardDataProperties* candidate = *it;
            if (candidate && candidate->cardType == current->cardType &&
                candidate->cardValue == current->cardValue) {
                card->UpdateStyle(candidate);
                unused.erase(it);
                break;
            }
        }
    }
}
