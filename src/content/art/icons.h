#pragma once
// The buttons' icons: square, transparent around the pictogram, in the theme's icon
// colour with a faint shadow so they stand out on the table.

#include "content/art/card_theme.h"
#include "platform/render/image.h"

namespace art {

enum class IconKind { Undo, Hint, Restart, Themes, Options, Menu, Close };

inline constexpr IconKind kAllIcons[] = {IconKind::Undo,    IconKind::Hint, IconKind::Restart, IconKind::Themes,
                                         IconKind::Options, IconKind::Menu, IconKind::Close};

const char* IconName(IconKind kind);  // "undo", "hint", ... for atlas entries
Image DrawIcon(IconKind kind, const CardTheme& theme, int sizePx);

}  // namespace art
