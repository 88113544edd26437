#include "watch/PriceAlert.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using crv::AlertDirection;
using crv::AlertLevel;
using crv::PriceAlert;

PriceAlert Above(double level)
{
    PriceAlert alert;
    alert.above = AlertLevel{level, false};
    return alert;
}

PriceAlert Below(double level)
{
    PriceAlert alert;
    alert.below = AlertLevel{level, false};
    return alert;
}

// One update against one level: fires or not, by the price before and the new one.
TEST(PriceAlertTest, CrossingUpDownAndExactlyAtTheLevel)
{
    const std::optional<double> none;
    struct Case {
        const char* name;
        PriceAlert alert;
        std::optional<double> before;
        std::optional<double> now;
        bool fires;
    };
    const Case cases[] = {
        {"up through above", Above(100), 99.5, 100.5, true},
        {"up exactly to above", Above(100), 99.99, 100, true},
        {"up but short of above", Above(100), 98, 99.99, false},
        {"already above stays above", Above(100), 101, 102, false},
        {"at the level, then above: it was there already", Above(100), 100, 101, false},
        {"down through above", Above(100), 101, 99, false},
        {"down through below", Below(50), 50.5, 49.5, true},
        {"down exactly to below", Below(50), 51, 50, true},
        {"down but short of below", Below(50), 52, 50.01, false},
        {"already below stays below", Below(50), 49, 48, false},
        {"up through below", Below(50), 49, 51, false},
        {"no price before, new one past above", Above(100), none, 120, true},
        {"no price before, new one at above", Above(100), none, 100, true},
        {"no price before, new one short of above", Above(100), none, 90, false},
        {"no price before, new one past below", Below(50), none, 40, true},
        {"no price before, new one short of below", Below(50), none, 60, false},
        {"no new price", Above(100), 90, none, false},
    };
    for (const Case& c : cases) {
        PriceAlert alert = c.alert;
        const auto crossings = crv::CheckAlert(alert, c.before, c.now);
        ASSERT_EQ(crossings.size(), c.fires ? 1u : 0u) << c.name;
        EXPECT_EQ(alert.AnySpent(), c.fires) << c.name;
        if (c.fires) {
            EXPECT_EQ(crossings[0].direction, alert.above ? AlertDirection::Above : AlertDirection::Below) << c.name;
            EXPECT_EQ(crossings[0].last, *c.now) << c.name;
        }
    }
}

TEST(PriceAlertTest, AFiredLevelIsSpentUntilSetAgainWhileTheOtherStaysArmed)
{
    PriceAlert alert = Above(100);
    alert.below = AlertLevel{90, false};
    ASSERT_EQ(crv::CheckAlert(alert, 95, 101).size(), 1u);
    // Back down and up again: the spent level says nothing more.
    EXPECT_TRUE(crv::CheckAlert(alert, std::nullopt, 95).empty());
    EXPECT_TRUE(crv::CheckAlert(alert, std::nullopt, 102).empty());
    // The other level still speaks, once.
    const auto down = crv::CheckAlert(alert, std::nullopt, 89);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].direction, AlertDirection::Below);
    EXPECT_FALSE(alert.AnyArmed());
}

TEST(PriceAlertTest, AMissingQuoteInBetweenDoesNotMakeTheNextPriceACrossing)
{
    PriceAlert alert = Above(100);
    EXPECT_TRUE(crv::CheckAlert(alert, 105, 106).empty()); // set while already above
    // The quote goes missing for an update: the item's own last price is then empty.
    EXPECT_TRUE(crv::CheckAlert(alert, 106, std::nullopt).empty());
    EXPECT_TRUE(crv::CheckAlert(alert, std::nullopt, 107).empty()) << "106 was the price before";
    ASSERT_TRUE(alert.lastSeen);
    EXPECT_EQ(*alert.lastSeen, 107);
}

TEST(PriceAlertTest, LastPricesAreWholeNumbersAboveZero)
{
    EXPECT_EQ(crv::ReadLastPrice("80.10"), 80.10);
    EXPECT_EQ(crv::ReadLastPrice(" 7 "), 7.0);
    EXPECT_EQ(crv::ReadLastPrice("+3.5"), 3.5);
    for (const char* none : {"", "N/A", "0.00", "0", "-1.5", "12abc", "1,234.50", "nan", "1e3"})
        EXPECT_FALSE(crv::ReadLastPrice(none)) << none;
}

TEST(PriceAlertTest, EncodedAlertsReadBackAndNothingElseReadsAsAnAlert)
{
    PriceAlert both = Above(150.25);
    both.above->spent = true;
    both.below = AlertLevel{120.5, false};
    EXPECT_EQ(crv::EncodeAlert(both), "crv-alert above=150.25:spent below=120.5");
    EXPECT_EQ(crv::EncodeAlert(PriceAlert{}), "");
    for (const PriceAlert& alert : {both, Above(0.0001), Below(12345.678)}) {
        const auto read = crv::DecodeAlert(crv::EncodeAlert(alert));
        ASSERT_TRUE(read) << crv::EncodeAlert(alert);
        EXPECT_TRUE(read->SameLevels(alert)) << crv::EncodeAlert(alert);
    }
    // Whatever else a P/E field holds stays a P/E: the text must be exactly as written.
    for (const char* other :
         {"", "15.2", "crv-alert", "crv-alert ", "crv-alert above=", "crv-alert above=0", "crv-alert above=-5",
          "crv-alert above=10.50", "crv-alert  above=10", "crv-alert below=5 above=10", "crv-alert above=10 above=11",
          "crv-alert above=10:used", "crv-alert above=1e3", "crv-alert above=10 ", "CRV-ALERT above=10"})
        EXPECT_FALSE(crv::DecodeAlert(other)) << other;
}

} // namespace
