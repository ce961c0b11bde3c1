#include "content/components/focus_ring.h"

#include "content/assets/game_art.h"
#include "content/assets/palette.h"
#include "content/components/theme_look.h"
#include "platform/scene_node.h"
#include "platform/ui/image_view.h"
#include "ui/table_focus.h"

namespace content {

namespace {
// The light band's colours: the focus (and a held card's own place), and a place that takes
// the held card; a refusing place is dashed in the focus colour, so the difference never
// rests on colour alone.
const Color kFocusColor = Color::FromHex(kFocusLightRgb);
const Color kAcceptColor = Color::FromHex(kFocusAcceptsRgb);
}  // namespace

FocusRing::FocusRing() {
    IsRegisterUpdateSystem = false;
    IsReigisterLateUpdateSystem = true;
}

void FocusRing::OnLateUpdate() {
    ImageView* image = ring.Get();
    SceneNode* node = image ? image->Node() : nullptr;
    if (!node) return;
    const TableFocus* focus = TableFocus::Instance();
    const bool shown = focus && focus->IsShown();
    if (node->ActiveSelf() != shown) node->SetActive(shown);
    if (!shown) return;
    const bool holding = focus->IsHolding();
    const bool refused = holding && !focus->AimedHome() && !focus->TargetAccepts();
    image->sprite = ArtSprite(GetEngine(), FocusRingSpriteName(ThemeLook::CurrentTheme(), refused));
    image->color = holding && focus->TargetAccepts() ? kAcceptColor : kFocusColor;
    const WorldSize size = CardScaleWorldSize(GetEngine(), image->sprite);
    if (size.width > 0) image->size = {size.width, size.height, 0};
    node->SetPosition(focus->RingPosition());
}

}  // namespace content
