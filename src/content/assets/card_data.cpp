#include "content/assets/card_data.h"

#include <array>

#include "content/assets/game_art.h"

namespace content {

namespace {
// One record per face and theme, for the whole program: cards point at them.
std::array<CardDataProperties, 52>& Faces(int theme) {
    static std::array<std::array<CardDataProperties, 52>, 2> faces = [] {
        std::array<std::array<CardDataProperties, 52>, 2> all{};
        for (int t = 0; t < 2; ++t) {
            for (int suit = 1; suit <= 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) {
                    CardDataProperties& d = all[t][static_cast<size_t>((suit - 1) * 13 + rank - 1)];
                    d.cardType = static_cast<Enums::CardType>(suit);
                    d.cardValue = static_cast<Enums::CardVariables>(rank);
                    d.CardSprite = ArtSprite(FaceSpriteName(t, suit, rank));
                }
            }
        }
        return all;
    }();
    return faces[theme == 1 ? 1 : 0];
}
}  // namespace

CardStyle MakeCardStyle(int theme) {
    const int t = theme == 1 ? 1 : 0;
    CardStyle style;
    style.Id = t;
    for (const CardDataProperties& d : Faces(t)) style.cardsData.push_back(&d);
    style.DefaultCards = ArtSprite(BackSpriteName(t));
    return style;
}

}  // namespace content
