#include "views/ChartLegend.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace crv {

std::string FormatLegendNumber(double value, LegendFormat format)
{
    if (!std::isfinite(value))
        return "n/a";
    char text[64];
    if (format == LegendFormat::Volume) {
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(std::llround(value)));
        return text;
    }
    const int decimals = value != 0 && std::fabs(value) < 1.0 ? 4 : 2;
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    // A tiny negative value rounds to "-0.0000"; the sign would only confuse.
    if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);
    return result;
}

std::vector<LegendPiece> MakeLegend(const std::string& date, const std::vector<LegendValue>& values)
{
    std::vector<LegendPiece> pieces;
    if (!date.empty())
        pieces.push_back({date, -1});
    for (const LegendValue& value : values) {
        std::string text = value.name;
        if (!text.empty())
            text += ' ';
        text += FormatLegendNumber(value.value, value.format);
        pieces.push_back({text, value.line});
    }
    return pieces;
}

std::string LegendText(const std::vector<LegendPiece>& pieces)
{
    std::string text;
    for (const LegendPiece& piece : pieces) {
        if (!text.empty())
            text += "  ";
        text += piece.text;
    }
    return text;
}

} // namespace crv
