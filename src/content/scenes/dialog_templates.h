#pragma once
// The dialogs, built on demand by DialogSystem from these templates. Each has a
// veil over the table that keeps taps off it, a window with Content_Default and
// Content_Candy (the panel and texts of each theme) and the dialog's buttons, and an
// animation controller whose "IsOpen" / "IsClose" scale and fade the window.

#include "platform/node_template.h"

namespace content {

NodeTemplate DialogYesNoTemplate();
NodeTemplate DialogOptionsTemplate();
NodeTemplate DialogThemesTemplate();
NodeTemplate DialogHelpTemplate();
NodeTemplate DialogStatisticsTemplate();
NodeTemplate DialogAnswerTemplate();

}  // namespace content
