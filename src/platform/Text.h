#pragma once

#include <string>
#include <string_view>

namespace crv {

// The text with the letters a to z made upper case and every other byte as it was:
// symbols and file names are compared this way, the same under every locale.
std::string UpperCase(std::string_view text);

} // namespace crv
