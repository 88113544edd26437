#include "views/IndicatorSeries.h"

#include "pricehistory/StockData.h"
#include "views/Averages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace crv {

namespace {

template <typename Accessor> std::vector<float> Chronological(const CStockData& data, Accessor value)
{
    const std::size_t n = data.m_records.size();
    std::vector<float> x(n);
    for (std::size_t k = 0; k < n; ++k)
        x[k] = static_cast<float>(value(n - 1 - k));
    return x;
}

// Each day's extreme over the a days ending on it (from day a - 1 on), in one pass. The
// queue holds the days that no later day of the window outdoes, earliest first, so its
// front is the window's first extreme, the one std::max_element or std::min_element
// gives. A NaN compares false with everything and breaks that order: a series holding
// one is searched window by window.
template <typename Outdoes>
std::vector<float> WindowExtremes(const std::vector<float>& x, std::size_t a, Outdoes outdoes)
{
    std::vector<float> extreme(x.size(), 0.0f);
    if (std::any_of(x.begin(), x.end(), [](float v) { return std::isnan(v); })) {
        for (std::size_t k = a - 1; k < x.size(); ++k) {
            float best = x[k + 1 - a];
            for (std::size_t j = k + 2 - a; j <= k; ++j)
                if (outdoes(x[j], best))
                    best = x[j];
            extreme[k] = best;
        }
        return extreme;
    }
    std::vector<std::size_t> queue(x.size());
    std::size_t head = 0;
    std::size_t tail = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        while (tail > head && outdoes(x[k], x[queue[tail - 1]]))
            --tail;
        queue[tail++] = k;
        // One day leaves the window per step.
        if (queue[head] + a <= k)
            ++head;
        if (k + 1 >= a)
            extreme[k] = x[queue[head]];
    }
    return extreme;
}

} // namespace

std::vector<float> ChronologicalCloses(const CStockData& data)
{
    return Chronological(data, [&](std::size_t r) { return data.GetClose(r); });
}

std::vector<float> ChronologicalHighs(const CStockData& data)
{
    return Chronological(data, [&](std::size_t r) { return data.m_hasHigh ? data.GetHigh(r) : data.GetClose(r); });
}

std::vector<float> ChronologicalLows(const CStockData& data)
{
    return Chronological(data, [&](std::size_t r) { return data.m_hasHigh ? data.GetLow(r) : data.GetClose(r); });
}

std::vector<float> ChronologicalVolumes(const CStockData& data)
{
    // A float holds every whole number only up to 16,777,216; larger volumes may be rounded.
    return Chronological(data, [&](std::size_t r) { return static_cast<double>(data.GetVolume(r)); });
}

MacdSeries ComputeMacdSeries(const std::vector<float>& close, int shortPeriod, int longPeriod, int smoothing)
{
    // The long period is not compared with the length, so the subtraction below relies on
    // ExponentialAverage giving one value per close for it too. With periods 12 and 26, twelve
    // closes are enough.
    if (shortPeriod < 1 || longPeriod < 1 || smoothing < 1 || close.size() < static_cast<std::size_t>(shortPeriod))
        return {};
    const std::vector<float> fast = ExponentialAverage(close, shortPeriod);
    const std::vector<float> slow = ExponentialAverage(close, longPeriod);
    MacdSeries result;
    result.macd.resize(close.size());
    for (std::size_t k = 0; k < close.size(); ++k)
        result.macd[k] = fast[k] - slow[k];
    result.signal = ExponentialAverage(result.macd, smoothing);
    return result;
}

std::vector<float> ComputeMomentumSeries(const std::vector<float>& close, int period)
{
    if (period < 1 || close.size() < static_cast<std::size_t>(period))
        return {};
    const std::size_t n = static_cast<std::size_t>(period);
    // With a period of 10 the first real difference is close[10] - close[0]; exactly ten closes
    // give ten zeros, not an empty result.
    std::vector<float> mom(close.size(), 0.0f);
    for (std::size_t k = n; k < close.size(); ++k)
        mom[k] = close[k] - close[k - n];
    return mom;
}

std::vector<float> ComputeRsiSeries(const std::vector<float>& close, int period)
{
    if (period < 1 || close.size() <= static_cast<std::size_t>(period))
        return {};
    const std::size_t n = static_cast<std::size_t>(period);
    const float periodF = static_cast<float>(period);
    std::vector<float> out(close.size());
    float gain = 0;
    float loss = 0;
    float previous = close[0];
    out[0] = 50;
    // The first n changes only seed the two averages. An unchanged close counts as a gain of 0.
    for (std::size_t k = 1; k <= n; ++k) {
        const float d = close[k] - previous;
        previous = close[k];
        if (d >= 0)
            gain += d;
        else
            loss -= d;
        out[k] = 50;
    }
    float avgGain = gain / periodF;
    float avgLoss = loss / periodF;
    for (std::size_t k = n + 1; k < close.size(); ++k) {
        // Each step weighs the old average n - 1 times and the new change once. With n = 14,
        // averages 1.0 and 0.5 and a rise of 2, the gain becomes 15 / 14 and the loss 6.5 / 14,
        // which gives an RSI of about 69.8. With gains but no loss the float division gives
        // infinity and the RSI is 100.
        gain = avgGain * (periodF - 1);
        loss = avgLoss * (periodF - 1);
        const float d = close[k] - previous;
        previous = close[k];
        if (d >= 0)
            gain += d;
        else
            loss -= d;
        avgGain = gain / periodF;
        avgLoss = loss / periodF;
        // No movement at all over the smoothing span is neutral, not 0 / 0.
        if (avgGain == 0 && avgLoss == 0)
            out[k] = 50;
        else
            out[k] = 100.0f - 100.0f / (avgGain / avgLoss + 1.0f);
    }
    return out;
}

StochasticSeries ComputeStochasticSeries(const std::vector<float>& close, const std::vector<float>& high,
                                         const std::vector<float>& low, int kPeriod, int dPeriod)
{
    const std::size_t count = close.size();
    if (kPeriod < 1 || dPeriod < 1 || count < static_cast<std::size_t>(kPeriod) + static_cast<std::size_t>(dPeriod) ||
        high.size() != count || low.size() != count)
        return {};
    const std::size_t a = static_cast<std::size_t>(kPeriod);
    const std::size_t b = static_cast<std::size_t>(dPeriod);
    StochasticSeries result;
    result.k.assign(count, 50.0f);
    result.d.assign(count, 50.0f);
    result.firstFullD = kPeriod + dPeriod;
    // c - LL and HH - LL of each day from index a on; %D sums the last b of them.
    std::vector<float> aboveLow(count, 0.0f);
    std::vector<float> range(count, 0.0f);
    const std::vector<float> highest = WindowExtremes(high, a, [](float v, float best) { return best < v; });
    const std::vector<float> lowest = WindowExtremes(low, a, [](float v, float best) { return v < best; });
    for (std::size_t k = a; k < count; ++k) {
        const float hh = highest[k];
        const float ll = lowest[k];
        aboveLow[k] = close[k] - ll;
        range[k] = hh - ll;
        result.k[k] = range[k] != 0 ? 100.0f * aboveLow[k] / range[k] : 0.0f;
        if (k < a + b)
            continue;
        float sumAbove = 0;
        float sumRange = 0;
        for (std::size_t j = k + 1 - b; j <= k; ++j) {
            sumAbove += aboveLow[j];
            sumRange += range[j];
        }
        // The ratio of the two sums, not the average of %K.
        result.d[k] = sumRange != 0 ? 100.0f * sumAbove / sumRange : 0.0f;
    }
    return result;
}

BollingerSeries ComputeBollingerSeries(const std::vector<float>& close, int period, int width)
{
    // A period of 1 would divide by n - 1 = 0: no bands.
    if (period < 2 || width < 1 || close.size() < static_cast<std::size_t>(period))
        return {};
    const std::size_t n = static_cast<std::size_t>(period);
    BollingerSeries result;
    result.average = SimpleAverage(close, period);
    result.upper.assign(close.size(), 0.0f);
    result.lower.assign(close.size(), 0.0f);
    const float widthF = static_cast<float>(width);
    const float divisor = static_cast<float>(period - 1);
    const auto store = [&](std::size_t k, float q) {
        const float deviation = std::sqrt(q / divisor);
        result.upper[k] = result.average[k] + widthF * deviation;
        result.lower[k] = result.average[k] - widthF * deviation;
    };
    // Four windows at a time: each adds up its own squares in the same order as alone,
    // so the bands are the same to the bit, but the four sums need not wait for one
    // another's last addition.
    constexpr std::size_t kWindows = 4;
    std::size_t k = n - 1;
    for (; k + kWindows <= close.size(); k += kWindows) {
        const float* mean = &result.average[k];
        float q[kWindows] = {};
        for (std::size_t j = k + 1 - n; j <= k; ++j) {
            for (std::size_t w = 0; w < kWindows; ++w) {
                const float diff = close[j + w] - mean[w];
                q[w] += diff * diff;
            }
        }
        for (std::size_t w = 0; w < kWindows; ++w)
            store(k + w, q[w]);
    }
    for (; k < close.size(); ++k) {
        const float mean = result.average[k];
        float q = 0;
        for (std::size_t j = k + 1 - n; j <= k; ++j) {
            const float diff = close[j] - mean;
            q += diff * diff;
        }
        store(k, q);
    }
    return result;
}

} // namespace crv
