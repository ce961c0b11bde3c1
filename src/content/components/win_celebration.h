#pragma once
// WinCelebration: a short shower of confetti over the table, under the win banner. It
// starts when its node is switched on (HudSystem::EnableWin), plays once with a soft
// sparkle (through the sound channel, so it is quiet when Sound is off), fades out and
// switches itself off. A tap skips it: the pieces fade at once. With reduced motion the
// pieces lie still, scattered, and fade in and out over the same time.

#include <vector>

#include "platform/object.h"
#include "platform/render/image.h"
#include "platform/vec3.h"
#include "platform/scene_component.h"

class ImageView;
struct SoundClip;

namespace content {

class WinCelebration : public SceneComponent {
public:
    static constexpr int kPieces = 110;
    static constexpr float kSeconds = 3.2f;      // the whole shower
    static constexpr float kFadeSeconds = 0.6f;  // the end of it, fading
    static constexpr float kSkipSeconds = 0.25f;

    const SoundClip* sparkle = nullptr;
    // Half the size of the banner's panel, centred on this node: a piece wholly behind it
    // is not drawn, so none shows through the panel's faint translucency.
    Vec3 hiddenBehind;

    // Makes the pieces under this node (once, at build).
    void Build();
    bool IsPlaying() const { return playing_; }
    void Skip();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Piece {
        Ref<ImageView> view;
        float x = 0;         // start, as a share of the half width (-1 to 1)
        float delay = 0;     // seconds before it enters from the top
        float fall = 0;      // share of the screen height per second
        float sway = 0;      // points to either side
        float swayRate = 0;  // radians per second
        float flutterRate = 0;
        float phase = 0;
        float width = 0, height = 0;
        int color = 0;
    };
    void Place(float seconds);
    void PlaceStill(float seconds, float fade);
    void SetAlpha(float alpha);
    void End();

    std::vector<Piece> pieces_;
    std::vector<Color> colors_;
    bool playing_ = false;
    bool calm_ = false;
};

}  // namespace content
