#pragma once

#include "CivilDate.h"

#include <cstdint>
#include <string>

// One day's prices of a symbol.
struct DayPrices {
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    std::int64_t volume = 0;
};

// Made-up but steady prices: the same symbol and day always give the same values,
// and each symbol has a level and rhythm of its own.
class SyntheticPrices {
public:
    explicit SyntheticPrices(const std::string& symbol);
    DayPrices On(const CivilDate& date) const;

private:
    std::uint64_t m_seed;
    double m_level;
};
