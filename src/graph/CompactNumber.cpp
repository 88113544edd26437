#include "graph/CompactNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace crv {

namespace {

constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T"};
constexpr int kLastGroup = 4;

double RoundToSignificant(double value, int significant)
{
    if (value == 0)
        return 0;
    const int digits = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    const double scale = std::pow(10.0, significant - digits);
    return std::round(value * scale) / scale;
}

void StripZeros(std::string& text)
{
    if (text.find('.') == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

} // namespace

std::string CompactNumber(double value, int significant)
{
    significant = std::clamp(significant, 1, 3);
    if (!std::isfinite(value))
        return value != value ? "0" : (value > 0 ? "inf" : "-inf");
    const double magnitude = std::abs(value);
    int group = 0;
    if (magnitude >= 1000)
        group = std::min(kLastGroup, static_cast<int>(std::floor(std::log10(magnitude) / 3)));
    double scaled = RoundToSignificant(value / std::pow(1000.0, group), significant);
    // 999999 rounds up to 1000K, which is 1M.
    if (std::abs(scaled) >= 1000 && group < kLastGroup) {
        ++group;
        scaled = RoundToSignificant(value / std::pow(1000.0, group), significant);
    }
    if (scaled == 0)
        return "0";
    const int whole = static_cast<int>(std::floor(std::log10(std::abs(scaled)))) + 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::max(0, significant - whole), scaled);
    std::string result = text;
    StripZeros(result);
    return result + kSuffixes[group];
}

std::string FitNumberText(const std::string& text, int room, const TextMeasure& measure)
{
    if (!measure || text.empty() || measure(text).width <= room)
        return text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        return text;
    // A price loses its cents before it loses its digits: 1033.01, 1033.0, 1033.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        char shorter[64];
        for (int decimals = static_cast<int>(text.size() - point - 2); decimals >= 0; --decimals) {
            std::snprintf(shorter, sizeof shorter, "%.*f", decimals, value);
            if (measure(shorter).width <= room)
                return shorter;
        }
    }
    for (int significant = 3; significant > 1; --significant) {
        std::string compact = CompactNumber(value, significant);
        if (measure(compact).width <= room)
            return compact;
    }
    return CompactNumber(value, 1);
}

} // namespace crv
