/*
 * Sets one picture on both images, skipping an image that is gone.
 */
#include "cards/card_ui.h"

void CardUI::UpdateImageCard(const Sprite* picture) {
    if (!picture) return;
    if (ImageView* a = UICards.Get()) a->SetSprite(picture);
    if (ImageView* b = UICardsParrent.Get()) b->SetSprite(picture);
}
