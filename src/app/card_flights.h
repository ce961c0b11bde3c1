#pragma once
// CardFlights: keeps every card of the pool flying across the table, each to a new random
// place as soon as the last flight lands: the heaviest frames the game draws, for
// measurements of the desktop and the browser version.

#include <cstddef>

#include "platform/scene_component.h"

class CardFlights : public SceneComponent {
public:
    CardFlights() { ReceiveFrameCalls(); }
    size_t cards = 0;

    void Update() override;
};
