#include "content/assets/card_data.h"

#include <array>

#include "cards/deck_order.h"
#include "content/assets/art_store.h"
#include "content/assets/game_art.h"
#include "content/assets/game_assets.h"

namespace content {

namespace {
std::array<CardDataProperties, 52>& Faces(Engine& engine, int theme) {
    ArtStore& store = *AssetsOf(engine).art;
    if (!store.facesMade) {
        store.facesMade = true;
        for (int t = 0; t < 2; ++t) {
            for (int i = 0; i < 52; ++i) {
                CardDataProperties& d = store.faces[t][static_cast<size_t>(i)];
                d.cardType = deck::SuitAt(i);
                d.cardValue = static_cast<Enums::CardVariables>(deck::RankAt(i));
                d.CardSprite = ArtSprite(engine, FaceSpriteName(t, static_cast<int>(d.cardType), deck::RankAt(i)));
            }
        }
    }
    return store.faces[theme == 1 ? 1 : 0];
}
}  // namespace

CardStyle MakeCardStyle(Engine& engine, int theme) {
    const int t = theme == 1 ? 1 : 0;
    CardStyle style;
    style.Id = t;
    for (const CardDataProperties& d : Faces(engine, t)) style.cardsData.push_back(&d);
    style.DefaultCards = ArtSprite(engine, BackSpriteName(t));
    return style;
}

}  // namespace content
