#include "graph/LogScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace crv {

namespace {

// Ladder values are kept as a mantissa in hundredths (100 .. 999) and a decade k:
// value = mantissa * 10^(k - 2). Powers of ten are exact doubles, so every value
// is the double nearest to its decimal.
constexpr int kMantissaFirst = 100;
constexpr int kMantissaEnd = 1000;
// Two values this close (relative) are one value: a price of 20 read as a float.
constexpr double kSame = 1e-6;
constexpr double kNarrowest = 1.02;
// Most decades an axis spans: a price a trillion times below the high is a damaged
// line of a file, left below the plot rather than squeezing every real price.
constexpr double kWidest = 1e12;
// Beyond this the ladder's powers of ten would overflow.
constexpr double kHighest = 1e300;

double PowerOfTen(int n)
{
    double power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

double ValueOf(int mantissa, int decade)
{
    const int exponent = decade - 2;
    return exponent >= 0 ? mantissa * PowerOfTen(exponent) : mantissa / PowerOfTen(-exponent);
}

int LevelOfMantissa(int mantissa)
{
    if (mantissa % 100 == 0) {
        const int whole = mantissa / 100;
        return whole == 1 ? 0 : (whole == 2 || whole == 5) ? 1 : 2;
    }
    if (mantissa % 50 == 0)
        return 3;
    if (mantissa % 10 == 0)
        return 4;
    return mantissa % 5 == 0 ? 5 : 6;
}

// The decade k with 10^k <= x < 10^(k + 1), x > 0.
int DecadeOf(double x)
{
    int k = static_cast<int>(std::floor(std::log10(x)));
    while (ValueOf(kMantissaFirst, k) > x * (1 + kSame))
        --k;
    while (ValueOf(kMantissaFirst, k + 1) <= x * (1 + kSame))
        ++k;
    return k;
}

// The largest ladder value of the levels up to `level` at or below x.
double LadderFloor(double x, int level)
{
    const int k = DecadeOf(x);
    for (int m = kMantissaEnd - 1; m > kMantissaFirst; --m)
        if (LevelOfMantissa(m) <= level && ValueOf(m, k) <= x * (1 + kSame))
            return ValueOf(m, k);
    return ValueOf(kMantissaFirst, k);
}

// The smallest ladder value of the levels up to `level` at or above x.
double LadderCeil(double x, int level)
{
    const int k = DecadeOf(x);
    for (int m = kMantissaFirst; m < kMantissaEnd; ++m)
        if (LevelOfMantissa(m) <= level && ValueOf(m, k) >= x * (1 - kSame))
            return ValueOf(m, k);
    return ValueOf(kMantissaFirst, k + 1);
}

// The ladder values of exactly `level` in lo .. hi, from low to high; with
// `upToLevel` those of every level up to it.
std::vector<double> LadderBetween(double lo, double hi, int level, bool upToLevel)
{
    std::vector<double> values;
    for (int k = DecadeOf(lo); k <= DecadeOf(hi); ++k) {
        for (int m = kMantissaFirst; m < kMantissaEnd; ++m) {
            const int l = LevelOfMantissa(m);
            if (upToLevel ? l > level : l != level)
                continue;
            const double value = ValueOf(m, k);
            if (value >= lo * (1 - kSame) && value <= hi * (1 + kSame))
                values.push_back(value);
        }
    }
    return values;
}

} // namespace

LogScale LogScale::Choose(double lo, double hi)
{
    if (!(hi > 0) || !std::isfinite(hi))
        return {};
    if (!(lo > 0) || !std::isfinite(lo))
        lo = hi;
    if (lo > hi)
        std::swap(lo, hi);
    if (hi > kHighest)
        return {};
    lo = std::max(lo, hi / kWidest);
    if (hi < lo * kNarrowest) {
        const double middle = std::sqrt(lo * hi);
        const double half = std::sqrt(kNarrowest);
        lo = middle / half;
        hi = middle * half;
    }
    int snap = kFinestLevel;
    for (int level = 0; level < kFinestLevel; ++level) {
        if (LadderBetween(lo, hi, level, true).size() >= 4) {
            snap = level;
            break;
        }
    }
    // The ends stand one level finer than the labels: a range from 4.9 to 889
    // runs from 4 to 900, not from 2 to 1000, which would waste a third of a decade.
    const int ends = std::min(snap + 1, kFinestLevel);
    LogScale scale;
    scale.min = LadderFloor(lo, ends);
    scale.max = LadderCeil(hi, ends);
    for (int level = 0; level <= kFinestLevel; ++level) {
        const std::vector<double> values = LadderBetween(scale.min, scale.max, level, false);
        if (level > snap && scale.ticks.size() + values.size() > static_cast<std::size_t>(kMostTicks))
            break;
        for (double value : values)
            scale.ticks.push_back({value, level, TextOf(value)});
    }
    return scale;
}

int LogScale::LevelOf(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return kFinestLevel + 1;
    int k = DecadeOf(value);
    int m = static_cast<int>(std::lround(value / ValueOf(1, k)));
    if (m == kMantissaEnd) {
        m = kMantissaFirst;
        ++k;
    }
    if (std::abs(ValueOf(m, k) - value) > value * kSame)
        return kFinestLevel + 1;
    return LevelOfMantissa(m);
}

std::string LogScale::TextOf(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return "0";
    const int k = DecadeOf(value);
    long long m = std::llround(value / ValueOf(1, k));
    int exponent = k - 2;
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    const int decimals = std::max(0, -exponent);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double LogScale::Fraction(double value, double min, double max)
{
    if (!(value > 0))
        return -1;
    if (!(min > 0) || !(max > min))
        return 0;
    return std::log(value / min) / std::log(max / min);
}

} // namespace crv
