#pragma once

#include <cstdint>

namespace crv {

// Logical units (0.01 inch) to device pixels at one resolution: units * dpi / 100,
// rounded half away from zero. A dense chart maps hundreds of thousands of points a
// paint, and the division in doubles is slow; at a whole resolution (every screen's)
// the same result comes from integers: the exact quotient's remainder is a whole
// number of hundredths, never so close to a half that the doubles round across it.
class DeviceScale {
public:
    explicit DeviceScale(double dpi) : m_dpi(dpi), m_wholeDpi(WholeDpi(dpi)) {}

    int operator()(int units) const
    {
        if (m_wholeDpi == 0)
            return RoundHalfAway(units * m_dpi / kUnitsPerInch);
        // Halves away from zero: the magnitude plus a half, divided down.
        const std::int64_t n = static_cast<std::int64_t>(units) * m_wholeDpi;
        const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
        const auto rounded = static_cast<std::int64_t>((magnitude + kHalfInch) / kWholeUnitsPerInch);
        return static_cast<int>(n < 0 ? -rounded : rounded);
    }

    // std::lround without the library call: halves away from zero. Taking off the
    // whole part is exact.
    static int RoundHalfAway(double v)
    {
        const auto whole = static_cast<long long>(v);
        if (v >= 0)
            return static_cast<int>(whole + (v - static_cast<double>(whole) >= 0.5 ? 1 : 0));
        return static_cast<int>(whole - (static_cast<double>(whole) - v >= 0.5 ? 1 : 0));
    }

private:
    static constexpr double kUnitsPerInch = 100.0;
    static constexpr std::uint64_t kWholeUnitsPerInch = 100;
    static constexpr std::uint64_t kHalfInch = 50;
    // Up to this resolution the products of any int stay far inside what doubles
    // hold exactly.
    static constexpr int kMostWholeDpi = 100000;

    static int WholeDpi(double dpi)
    {
        if (!(dpi >= 1 && dpi <= kMostWholeDpi))
            return 0;
        const auto whole = static_cast<int>(dpi);
        return static_cast<double>(whole) == dpi ? whole : 0;
    }

    double m_dpi;
    int m_wholeDpi;
};

} // namespace crv
