#pragma once

#include <QIcon>

namespace crv {

// The toolbar's icons, drawn as vector shapes on a 16 x 16 grid so that they are
// sharp at every size and device pixel ratio. Disabled icons are drawn in grey.
// Returns a null icon for a command without a button.
QIcon ToolbarIcon(int command);

} // namespace crv
