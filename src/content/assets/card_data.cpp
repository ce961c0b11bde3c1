/*
 * Builds a theme's card style from face records in the engine's art store, which the first call
 * fills for both themes and later calls reuse.
 */
#include "content/assets/card_data.h"

#include <array>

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
            for (int suit = 1; suit <= 4; ++suit) {
                for (int rank = 1; rank <= 13; ++rank) {
                    // Suit 3, rank 1 gives index 26: suits follow one another, each from ace to
                    // king.
                    CardDataProperties& d = store.faces[t][static_cast<size_t>((suit - 1) * 13 + rank - 1)];
                    d.cardType = static_cast<Enums::CardType>(suit);
                    d.cardValue = static_cast<Enums::CardVariables>(rank);
                    // ArtSprite adds an entry for a name not drawn yet, so the pointer holds
                    // before the art is applied and redraws show through it.
                    d.CardSprite = ArtSprite(engine, FaceSpriteName(t, suit, rank));
                }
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
