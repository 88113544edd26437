/*
 * Computes a repeatable price history from nothing but a symbol's name. The constructor hashes the
 * name to a seed and a price level, and On derives a day from these and its day number. No state
 * changes between calls, so days can be asked for in any order.
 */
#include "SyntheticPrices.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A value in [0, 1) drawn from the seed and a salt.
double Unit(std::uint64_t seed, std::uint64_t salt)
{
    // The shift leaves 53 bits, divided by 2^53, so 1 is never reached.
    return static_cast<double>(Mix(seed ^ Mix(salt)) >> 11) / 9007199254740992.0;
}

double Cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

SyntheticPrices::SyntheticPrices(const std::string& symbol)
{
    // FNV-1a over the upper-cased symbol, so ibm and IBM trade alike.
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : symbol) {
        hash ^= static_cast<unsigned char>(std::toupper(c));
        hash *= 1099511628211ULL;
    }
    m_seed = hash;
    m_level = 10.0 + Unit(hash, 1) * 190.0;
}

DayPrices SyntheticPrices::On(const CivilDate& date) const
{
    const long n = date.DayNumber();
    const double phase = Unit(m_seed, 2) * 6.283;
    const double wave = 0.25 * std::sin(n / 47.0 + phase) + 0.06 * std::sin(n / 6.3 + 2 * phase);
    const auto day = static_cast<std::uint64_t>(n);
    DayPrices prices;
    // Each day has four salts of its own: day 100 draws with 410 to 413, day 101 starts at 414.
    prices.close = Cents(m_level * (1.0 + wave + 0.02 * (Unit(m_seed, day * 4 + 10) - 0.5)));
    prices.open = Cents(prices.close * (1.0 + 0.02 * (Unit(m_seed, day * 4 + 11) - 0.5)));
    // Starting from the larger of the two keeps high at or above both.
    prices.high = Cents(std::max(prices.open, prices.close) * (1.0 + 0.015 * Unit(m_seed, day * 4 + 12)));
    prices.low = Cents(std::min(prices.open, prices.close) * (1.0 - 0.015 * Unit(m_seed, day * 4 + 13)));
    prices.volume = 100000 + static_cast<std::int64_t>(Mix(m_seed ^ day) % 9000000);
    return prices;
}
