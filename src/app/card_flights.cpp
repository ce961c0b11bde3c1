/*
 * Sends the pool's cards to random places in batches: each update compares the running tweens with
 * the number of flights started, and begins a new batch once fewer remain.
 */
#include "app/card_flights.h"

#include "cards/card_behaviour.h"
#include "cards/pool_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene_node.h"
#include "platform/tween.h"

void CardFlights::Update() {
    Engine& engine = Engine::Get();
    if (cards > 0 && engine.Tweens().ActiveCount() >= cards) return;
    PoolSystem* pool = PoolSystem::Instance();
    if (!pool) return;
    const Camera& cam = engine.WorldCamera();
    cards = 0;
    // Flights still under way are dropped here, so a card does not get a second move on top of its
    // first.
    engine.Tweens().Clear();
    for (auto& ref : pool->GetAllCards()) {
        CardBehaviour* card = ref.Get();
        if (!card || !card->Node()) continue;
        // A random 0.75 becomes 0.5, then 0.4 of the half width right of the centre; 0.8 keeps
        // targets off the edges.
        const float x = cam.center.x + (engine.Rng().Value01() * 2 - 1) * cam.HalfWidth() * 0.8f;
        const float y = cam.center.y + (engine.Rng().Value01() * 2 - 1) * cam.halfHeight * 0.8f;
        engine.Tweens().Move(card->Node(), Vec3(x, y, 0), 0.4f + 0.3f * engine.Rng().Value01());
        ++cards;
    }
}
