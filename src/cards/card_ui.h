#pragma once
// CardUI: the two images of a card, which always show the same picture.

#include "platform/object.h"
#include "platform/ui/image_view.h"

struct CardUI {
    Ref<ImageView> UICards;
    Ref<ImageView> UICardsParrent;
    // No picture: both keep what they show.
    void UpdateImageCard(const Sprite* picture);
};
