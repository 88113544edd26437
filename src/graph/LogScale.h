#pragma once

#include <string>
#include <vector>

namespace crv {

// The range and labels of a logarithmic value axis, in data units (prices).
//
// Labels stand on a ladder of "nice" values, each value belonging to one level by
// its mantissa m (value = m * 10^k, 1 <= m < 10):
//   level 0: m = 1 (the decades)       level 4: the other tenths (1.1, 1.2, ...)
//   level 1: m = 2 and 5               level 5: the other twentieths (1.05, 1.15, ...)
//   level 2: the other whole m         level 6: the other hundredths (1.01, 1.02, ...)
//   level 3: the other halves (1.5, 2.5, ...)
// Every level together with the coarser ones is a superset of them, so an axis
// can show the coarse levels and leave out the finer ones where they would crowd.
struct LogScale {
    static constexpr int kFinestLevel = 6;
    // Most labels a scale carries: finer levels are left out beyond this.
    static constexpr int kMostTicks = 40;

    struct Tick {
        double value = 0;
        int level = 0;
        std::string text;
        friend bool operator==(const Tick&, const Tick&) = default;
    };

    double min = 0;
    double max = 0;
    // Coarsest level first; within a level from low to high.
    std::vector<Tick> ticks;

    // The scale for values lo .. hi (both > 0; lo may be given above hi). The labels
    // run down to the coarsest level that puts four labels or more between lo and
    // hi; the ends are the ladder values at or outside lo and hi one level finer.
    // A range narrower than 2 % is widened around its geometric middle first, so
    // that a flat series still gets an axis; one wider than twelve decades is cut at
    // hi / 10^12. With hi <= 0 (or beyond 10^300) there is no logarithmic scale: the
    // result is empty (min = max = 0); a lo <= 0 counts as hi.
    static LogScale Choose(double lo, double hi);

    // The level of a ladder value (0 .. kFinestLevel), kFinestLevel + 1 when the
    // value is on no ladder level.
    static int LevelOf(double value);
    // The label text of a ladder value: as many decimals as it needs ("0.05", "1.5", "1000").
    static std::string TextOf(double value);

    // Where value lies between min and max, as a fraction: 0 at min, 1 at max, by
    // logarithm. Values <= 0 have no place: they give -1, one axis length below min.
    static double Fraction(double value, double min, double max);
};

} // namespace crv
