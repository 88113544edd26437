#include "graph/DeviceScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The mapping as doubles compute it: units * dpi / 100, halves away from zero.
int InDoubles(int units, double dpi)
{
    return static_cast<int>(std::lround(units * dpi / 100.0));
}

TEST(DeviceScale, WholeResolutionsMapEveryUnitAsDoublesDo)
{
    // Screens, printers, and resolutions whose products end on exact halves (50, 150).
    for (double dpi : {1.0, 50.0, 72.0, 96.0, 100.0, 120.0, 144.0, 150.0, 192.0, 300.0, 600.0, 1200.0, 2400.0}) {
        const crv::DeviceScale scale(dpi);
        int wrong = 0;
        int first = 0;
        // Every unit a chart at these resolutions uses, both signs.
        for (int units = -1000000; units <= 1000000; ++units) {
            if (scale(units) != InDoubles(units, dpi) && wrong++ == 0)
                first = units;
        }
        EXPECT_EQ(wrong, 0) << "dpi " << dpi << ", first at " << first;
        // Out to the units whose pixels an int still holds.
        const int limit = static_cast<int>(std::min<double>(INT_MAX, INT_MAX / dpi * 100.0));
        for (int units : {limit, limit - 49, limit - 50, -limit, -limit + 49, -limit + 50})
            EXPECT_EQ(scale(units), InDoubles(units, dpi)) << "dpi " << dpi << ", units " << units;
    }
}

TEST(DeviceScale, OtherResolutionsKeepTheDoubles)
{
    for (double dpi : {95.5, 96.000001, 0.5, 133.33}) {
        const crv::DeviceScale scale(dpi);
        for (int units = -20000; units <= 20000; ++units)
            ASSERT_EQ(scale(units), InDoubles(units, dpi)) << "dpi " << dpi << ", units " << units;
    }
}

} // namespace
