#pragma once
// ScreenFit: notices a change of the screen's size and frames the cameras again (and has
// the art redrawn when the card's pixel size changed a lot), and a change of theme (the
// art is drawn whole only for the theme in use); also swaps in pictures that a background
// redraw has finished.
//
// On the game's table it also follows the tableau: the view is framed for the deepest
// pile as it stands, so the cards are as large as the screen allows. When a pile grows
// past what the view shows, or the table has become clearly shorter, the view glides to
// the new depth between moves: never while the pointer is down, so a card in the hand
// and the piles under it hold still.

#include "core/register_system.h"
#include "platform/timed_routine.h"
#include "platform/vec3.h"

class Engine;

namespace content {

// How deep the tableau reaches now (the dealt depth at least, also without a table).
float TableauDepthNow();
// Both cameras for the current screen and the tableau as it stands, and a redraw of the
// art when it is worth it.
void FitScreen(Engine& engine);

class ScreenFit : public RegisterSystem {
public:
    // Seconds of a glide to a new depth.
    static constexpr float kGlideSeconds = 0.35f;
    // A table this much shorter than the view shows (two face-up cards) lets the view
    // close in; less does not, so one card on and off a long pile does not pump the view.
    static constexpr float kShrinkSlack = 1.4f;

    // Set in the game's scene: the view follows the tableau's depth.
    bool followsTableau = false;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void FollowTableau(Engine& engine);
    // From the view on screen to the framing of a depth; every place both views show
    // stays on screen all the way.
    TimedRoutine Glide(Vec3 fromCenter, float fromHalfHeight, float toDepth);
    // Keeps the frames coming while pictures are drawn beside the play, so a table at rest
    // shows them as soon as they are done rather than at the next input.
    TimedRoutine WaitForArt();

    int seenWidth_ = -1;
    int seenHeight_ = -1;
    int seenTheme_ = -1;
    float framed_ = 0;  // the depth the view is framed for, once a glide has ended
    float glideTarget_ = 0;
    RoutineHandle glide_;
    RoutineHandle artWait_;
};

}  // namespace content
