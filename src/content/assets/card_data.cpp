#include "content/assets/card_data.h"

#include <array>

#include "cards/deck_order.h"
#include "content/assets/game_art.h"

namespace content {

namespace {
// One record per face and theme, for the whole program: cards point at them.
std::array<CardDataProperties, 52>& Faces(int theme) {
    static std::array<std::array<CardDataProperties, 52>, 2> faces = [] {
        std::array<std::array<CardDataProperties, 52>, 2> all{};
        for (int t = 0; t < 2; ++t) {
            for (int i = 0; i < 52; ++i) {
                CardDataProperties& d = all[t][static_cast<size_t>(i)];
                d.cardType = deck::SuitAt(i);
                d.cardValue = static_cast<Enums::CardVariables>(deck::RankAt(i));
                d.CardSprite = ArtSprite(FaceSpriteName(t, static_cast<int>(d.cardType), deck::RankAt(i)));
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
