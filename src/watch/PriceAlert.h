#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// One level of a price alert: the price, and whether it has fired since it was set.
// A spent level stays silent until the user sets it again.
struct AlertLevel {
    double price = 0;
    bool spent = false;
    friend bool operator==(const AlertLevel&, const AlertLevel&) = default;
};

// The optional "alert above" and "alert below" levels of a watch item.
struct PriceAlert {
    std::optional<AlertLevel> above;
    std::optional<AlertLevel> below;
    // The last price the alert was checked against in this run; never stored. A quote
    // that goes missing between two prices does not make the next price a crossing.
    std::optional<double> lastSeen;

    bool Empty() const { return !above && !below; }
    bool AnySpent() const { return (above && above->spent) || (below && below->spent); }
    bool AnyArmed() const { return (above && !above->spent) || (below && !below->spent); }
    // The levels alike, whatever was seen.
    bool SameLevels(const PriceAlert& other) const { return above == other.above && below == other.below; }
};

enum class AlertDirection { Above, Below };

struct AlertCrossing {
    AlertDirection direction;
    double level;
    double last;
};

// A quote's last price: the whole text a number above 0. Empty text, "N/A" and the
// 0.00 that a service gives for a symbol it does not know are no price.
std::optional<double> ReadLastPrice(std::string_view text);

// Checks the armed levels against a new last price and spends the ones it crosses.
// "Above L" fires when the price before was below L and the new one is L or more;
// "below L" when the price before was above L and the new one is L or less. The price
// before is alert.lastSeen, else previousLast. With no price before at all (a symbol
// never quoted yet), a new price already at or past the level fires: there is nothing
// to compare with, and a price past the level is what the user asked to hear about.
// A missing new price checks nothing and keeps lastSeen.
std::vector<AlertCrossing> CheckAlert(PriceAlert& alert, std::optional<double> previousLast,
                                      std::optional<double> newLast);

// The levels as kept in a watch item's P/E field of list.wch (a field no quote source of
// the file's format fills): "crv-alert above=150.25:spent below=120.5"; "" when empty.
std::string EncodeAlert(const PriceAlert& alert);
// The alert a field holds; nothing when the text is not exactly what EncodeAlert writes,
// so that any other text of that field is kept as it was.
std::optional<PriceAlert> DecodeAlert(std::string_view text);

// A price as the alerts write it: the shortest text that reads back as the same number.
std::string FormatAlertPrice(double price);

// One line for the user: "IBM rose to 151.20, at or above the alert level 150.00".
std::string DescribeCrossing(const std::string& symbol, const AlertCrossing& crossing);
// "above 150.25 (fired), below 120.5"; "" when empty.
std::string DescribeAlert(const PriceAlert& alert);

} // namespace crv
