#include "views/Averages.h"

#include "views/ExtendedSum.h"

#include <algorithm>
#include <cstddef>

std::vector<float> ExponentialAverage(const std::vector<float>& x, int period)
{
    if (period < 1 || x.empty())
        return {};
    const float alpha = static_cast<float>(2.0 / (period + 1));
    const float beta = 1.0f - alpha;
    std::vector<float> e(x.size());
    // Seeded with (1 - alpha) * x[0], not x[0]: the first values lean towards zero.
    e[0] = beta * x[0];
    for (std::size_t k = 1; k < x.size(); ++k)
        e[k] = alpha * x[k] + beta * e[k - 1];
    return e;
}

namespace {

template <typename Sum> std::vector<float> RunningAverage(const std::vector<float>& x, int period)
{
    const std::size_t n = static_cast<std::size_t>(period);
    std::vector<float> s(x.size(), 0.0f);
    Sum sum{};
    for (std::size_t j = 0; j + 1 < n; ++j)
        sum.Add(x[j]);
    for (std::size_t k = n - 1; k < x.size(); ++k) {
        sum.Add(x[k]);
        s[k] = sum.Average(period);
        sum.Subtract(x[k + 1 - n]);
    }
    return s;
}

struct FloatSum {
    float value = 0;
    void Add(float v) { value += v; }
    void Subtract(float v) { value -= v; }
    float Average(int period) const { return value / static_cast<float>(period); }
};

struct WideSum {
    crv::ExtendedSum value;
    void Add(float v) { value.Add(v); }
    void Subtract(float v) { value.Subtract(v); }
    float Average(int period) const { return static_cast<float>(value.Value() / period); }
};

} // namespace

std::vector<float> SimpleAverage(const std::vector<float>& x, int period, crv::RunningSum sum)
{
    if (period < 1 || x.size() < static_cast<std::size_t>(period))
        return {};
    return sum == crv::RunningSum::Float ? RunningAverage<FloatSum>(x, period) : RunningAverage<WideSum>(x, period);
}

// With 300 records and 252 shown, 48 are hidden: firstValid 60 gives position 12, firstValid 19
// gives 0.
int FirstDrawnPosition(int firstValid, int total, int shown)
{
    return std::max(0, firstValid - (total - shown));
}
