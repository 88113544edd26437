#pragma once

#include <optional>
#include <string_view>

// A calendar date given as YYYY-MM-DD (2025-01-31), as the number yyyymmdd; nothing
// for any other text or a day the calendar does not have (2025-02-29).
std::optional<int> ParseDateArgument(std::string_view text);
