#pragma once

#include <cmath>
#include <cstdint>

namespace crv {

// A value truncated towards zero, as the axes count in whole data units. NaN gives 0
// and values beyond +-2^62 are held there, so a wild number read from a file cannot
// make the conversion undefined.
inline std::int64_t TruncateTowardZero(double value)
{
    constexpr double kLimit = 4611686018427387904.0; // 2^62
    if (std::isnan(value))
        return 0;
    if (value >= kLimit)
        return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit)
        return -static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(value);
}

} // namespace crv
