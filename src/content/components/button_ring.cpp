/*
 * Follows the focused control each frame with two concentric frames of four bars. BuildButtonRing
 * creates the nodes and hands them to the component; OnLateUpdate then asks ButtonFocus for the
 * control's box, moves the frame node to it and has Frame lay out the bars. Every width scales
 * with the control's shorter side.
 */
#include "content/components/button_ring.h"

#include <algorithm>
#include <string>

#include "content/assets/palette.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "ui/button_focus.h"

namespace content {

namespace {
const Color kDark = Color::FromHex(kFocusDarkRgb);
const Color kLight = Color::FromHex(kFocusLightRgb);
// In parts of the control's shorter side: the gap to the control, the bands' widths.
constexpr float kGap = 0.05f;
constexpr float kLightWidth = 0.05f;
constexpr float kDarkWidth = 0.03f;

// Lays four bars as a frame whose middle line runs `out` outside the box, `width` wide.
void Frame(const std::array<Ref<ImageView>, 8>& bars, int first, const Vec3& size, float out, float width) {
    // Half extents of the line that runs along the middle of the bars.
    const float w = size.x * 0.5f + out, h = size.y * 0.5f + out;
    const Vec3 at[4] = {{0, h, 0}, {0, -h, 0}, {-w, 0, 0}, {w, 0, 0}};
    // Lengthened by one width, half at each end, so the bars fill the corners instead of leaving
    // notches.
    const Vec3 extent[4] = {{2 * w + width, width, 0}, {2 * w + width, width, 0}, {width, 2 * h + width, 0},
                            {width, 2 * h + width, 0}};
    for (int k = 0; k < 4; ++k) {
        ImageView* bar = bars[static_cast<size_t>(first + k)].Get();
        if (!bar || !bar->Node()) continue;
        bar->Node()->SetLocalPosition(at[k]);
        bar->size = extent[k];
    }
}
}  // namespace

ButtonRing::ButtonRing() {
    IsRegisterUpdateSystem = false;
    IsReigisterLateUpdateSystem = true;
}

void ButtonRing::OnLateUpdate() {
    SceneNode* node = frame.Get();
    if (!node) return;
    const ButtonFocus* focus = ButtonFocus::Instance();
    Vec3 centre, size;
    // FocusedBox fills centre and size, so neither may be used until shown is known to be true.
    const bool shown = focus && focus->IsShown() && focus->FocusedBox(centre, size);
    if (node->ActiveSelf() != shown) node->SetActive(shown);
    if (!shown) return;
    node->SetPosition(centre);
    // The box is in world units; the bars are laid out in the frame's own.
    const Vec3 scale = node->WorldScale();
    // With a world scale of 2, a box 4 wide becomes 2 local units. A zero or negative scale skips
    // the division.
    if (scale.x > 0 && scale.y > 0) size = {size.x / scale.x, size.y / scale.y, 0};
    const float side = std::min(size.x, size.y);
    const float light = side * kLightWidth, dark = side * kDarkWidth;
    // For a shorter side of 1 this is 0.05 + 0.03 + 0.025 = 0.105. The dark bars, 0.11 wide, then
    // cover 0.05 to 0.16 outside the control and the light ones 0.08 to 0.13, leaving 0.03 of dark
    // on both sides.
    const float middle = side * kGap + dark + light * 0.5f;
    Frame(bars, 0, size, middle, light + 2 * dark);
    Frame(bars, 4, size, middle, light);
}

ButtonRing* BuildButtonRing(SceneNode* hudRoot) {
    SceneNode* root = SceneNode::Create("ButtonRing", hudRoot);
    SceneNode* frame = SceneNode::Create("Frame", root);
    // The component sits on the root, not on the frame it hides, so hiding the frame does not
    // deactivate its own node.
    auto* ring = root->AddComponent<ButtonRing>();
    ring->frame = frame;
    for (int k = 0; k < 8; ++k) {
        SceneNode* bar = SceneNode::Create("Bar" + std::to_string(k), frame);
        auto* image = bar->AddComponent<ImageView>();
        // Bars 0 to 3 are dark and 4 to 7 light, matching the two Frame calls in OnLateUpdate.
        image->color = k < 4 ? kDark : kLight;
        ring->bars[static_cast<size_t>(k)] = image;
    }
    frame->SetActive(false);
    return ring;
}

}  // namespace content
