#pragma once

#include <QPalette>

namespace crv {

// A widget palette in the dark chart look's colours (ChartLook::Make(true, ...)):
// for the windows around dark charts, the data box and the print preview.
QPalette DarkWindowPalette();

} // namespace crv
