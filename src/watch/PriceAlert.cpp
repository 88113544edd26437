#include "watch/PriceAlert.h"

#include "platform/Text.h"

#include <charconv>
#include <cmath>

namespace crv {

namespace {

constexpr std::string_view kPrefix = "crv-alert";
constexpr std::string_view kAbove = "above=";
constexpr std::string_view kBelow = "below=";
constexpr std::string_view kSpent = ":spent";

std::optional<double> ReadNumber(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void AppendLevel(std::string& text, std::string_view name, const AlertLevel& level)
{
    text += ' ';
    text += name;
    text += FormatAlertPrice(level.price);
    if (level.spent)
        text += kSpent;
}

// "above=NUM[:spent]" after its name was matched.
std::optional<AlertLevel> ReadLevel(std::string_view token)
{
    AlertLevel level;
    if (token.ends_with(kSpent)) {
        level.spent = true;
        token.remove_suffix(kSpent.size());
    }
    const std::optional<double> price = ReadNumber(token);
    if (!price || *price <= 0)
        return std::nullopt;
    level.price = *price;
    return level;
}

} // namespace

std::optional<double> ReadLastPrice(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::optional<double> value = ReadNumber(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

std::vector<AlertCrossing> CheckAlert(PriceAlert& alert, std::optional<double> previousLast,
                                      std::optional<double> newLast)
{
    std::vector<AlertCrossing> crossings;
    if (!newLast)
        return crossings;
    const std::optional<double> before = alert.lastSeen ? alert.lastSeen : previousLast;
    const double now = *newLast;
    if (alert.above && !alert.above->spent) {
        const double level = alert.above->price;
        if (now >= level && (!before || *before < level)) {
            alert.above->spent = true;
            crossings.push_back({AlertDirection::Above, level, now});
        }
    }
    if (alert.below && !alert.below->spent) {
        const double level = alert.below->price;
        if (now <= level && (!before || *before > level)) {
            alert.below->spent = true;
            crossings.push_back({AlertDirection::Below, level, now});
        }
    }
    alert.lastSeen = now;
    return crossings;
}

std::string FormatAlertPrice(double price)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string EncodeAlert(const PriceAlert& alert)
{
    if (alert.Empty())
        return {};
    std::string text(kPrefix);
    if (alert.above)
        AppendLevel(text, kAbove, *alert.above);
    if (alert.below)
        AppendLevel(text, kBelow, *alert.below);
    return text;
}

std::optional<PriceAlert> DecodeAlert(std::string_view text)
{
    if (!text.starts_with(kPrefix))
        return std::nullopt;
    std::string_view rest = text.substr(kPrefix.size());
    PriceAlert alert;
    while (!rest.empty()) {
        if (rest.front() != ' ')
            return std::nullopt;
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view token = rest.substr(0, end);
        rest.remove_prefix(end);
        std::optional<AlertLevel>* slot = nullptr;
        if (token.starts_with(kAbove) && !alert.above && !alert.below)
            slot = &alert.above;
        else if (token.starts_with(kBelow) && !alert.below)
            slot = &alert.below;
        if (slot == nullptr)
            return std::nullopt;
        *slot = ReadLevel(token.substr(kAbove.size())); // both names are six characters
        if (!*slot)
            return std::nullopt;
    }
    // Only the text this program writes: anything else in the field is someone's P/E.
    if (alert.Empty() || EncodeAlert(alert) != text)
        return std::nullopt;
    return alert;
}

std::string DescribeCrossing(const std::string& symbol, const AlertCrossing& crossing)
{
    std::string text = symbol;
    const bool above = crossing.direction == AlertDirection::Above;
    AppendFormatted(
        text, above ? " rose to %.2f, at or above the alert level %s" : " fell to %.2f, at or below the alert level %s",
        crossing.last, FormatAlertPrice(crossing.level).c_str());
    return text;
}

std::string DescribeAlert(const PriceAlert& alert)
{
    std::string text;
    const auto add = [&text](const char* name, const AlertLevel& level) {
        if (!text.empty())
            text += ", ";
        text += name;
        text += FormatAlertPrice(level.price);
        if (level.spent)
            text += " (fired)";
    };
    if (alert.above)
        add("above ", *alert.above);
    if (alert.below)
        add("below ", *alert.below);
    return text;
}

} // namespace crv
