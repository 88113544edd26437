#pragma once

#include <cstdint>

namespace crv {

// One trading day as a data service or a price file gives it, before it becomes a
// line of a .stk file.
struct HistoryDay {
    int year = 0;  // four digits
    int month = 0; // 1..12
    int day = 0;   // 1..31
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    std::int64_t volume = 0;
    double adjClose = 0;
};

// Which columns the source had: a column it lacked is left out of the .stk text.
struct HistoryColumns {
    bool volume = true;
    bool adjClose = true;
};

} // namespace crv
