#include "settings/SettingsFields.h"

#include "ExpectedRanges.h"
#include "settings/MemoryProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Searches the table in order and compares the text of both names, since a section or a key alone
// need not identify a row. Returns a pointer into the table itself, or null when no row matches,
// which the caller must check before using it.
const crv::SettingsField* RowOf(const ExpectedRange& expected)
{
    for (const crv::SettingsField& field : crv::kSettingsFields)
        if (std::string(field.section) == expected.section && std::string(field.key) == expected.key)
            return &field;
    return nullptr;
}

// The value a profile holding `stored` at the field's place gives back, as loaded
// and as the charts use it.
std::pair<int, int> LoadedAndUsed(const ExpectedRange& field, int stored)
{
    crv::MemoryProfile profile;
    profile.WriteInt(field.section, field.key, stored);
    CChartSettings settings;
    settings.LoadSettings(profile);
    crv::MemoryProfile loaded;
    settings.SaveSettings(loaded);
    crv::MemoryProfile used;
    settings.Clamped().SaveSettings(used);
    return {loaded.GetInt(field.section, field.key, -12345), used.GetInt(field.section, field.key, -12345)};
}

} // namespace

TEST(SettingsFields, EveryRowHasItsRangeAPlaceOnItsPageAndADefaultInside)
{
    const CChartSettings defaults;
    for (const ExpectedRange& expected : kExpectedRanges) {
        const crv::SettingsField* row = RowOf(expected);
        ASSERT_NE(row, nullptr) << expected.section << "/" << expected.key;
        EXPECT_EQ(row->minimum, expected.minimum) << expected.key;
        EXPECT_EQ(row->maximum, expected.maximum) << expected.key;
        EXPECT_STREQ(row->objectName, expected.objectName) << expected.key;
    }
    // and the texts: the compare symbol and the base URLs of three providers
    EXPECT_EQ(crv::kSettingsFields.size(), std::size(kExpectedRanges) + 4);

    for (const crv::SettingsField& field : crv::kSettingsFields) {
        if (field.member != nullptr) {
            EXPECT_GE(defaults.*field.member, field.minimum) << field.key;
            EXPECT_LE(defaults.*field.member, field.maximum) << field.key;
        } else {
            EXPECT_LE((defaults.*field.text).size(), static_cast<std::size_t>(field.maximum)) << field.key;
        }
        // Each page lists its fields once each, at positions 0, 1, 2, ...
        const std::vector<const crv::SettingsField*> page = crv::FieldsOfPage(field.page);
        ASSERT_LT(static_cast<std::size_t>(field.pagePosition), page.size()) << field.key;
        EXPECT_EQ(page[static_cast<std::size_t>(field.pagePosition)], &field) << field.key;
    }
}

TEST(SettingsFields, LoadKeepsEveryStoredValueAndTheChartsUseItClampedToItsRange)
{
    for (const ExpectedRange& field : kExpectedRanges) {
        const bool flag = field.minimum == 0 && field.maximum == 1;
        // For a range of 2 to 100, a stored 1 is used as 2 and a stored 101 as 100; for a flag, a
        // stored -1 is used as 1. The steps past each end need expected ranges that stop short of
        // the limits of int. The smallest int is written as a subtraction because 2147483648 does
        // not fit an int literal.
        const struct {
            int stored;
            int used;
        } cases[] = {
            {field.minimum, field.minimum},
            {field.maximum, field.maximum},
            {field.minimum - 1, flag ? 1 : field.minimum}, // a flag stored as any non-zero value is on
            {field.maximum + 1, field.maximum},
            {-2147483647 - 1, flag ? 1 : field.minimum},
            {2147483647, field.maximum},
        };
        for (const auto& c : cases) {
            const auto [loaded, used] = LoadedAndUsed(field, c.stored);
            EXPECT_EQ(loaded, c.stored) << field.section << "/" << field.key << " = " << c.stored;
            EXPECT_EQ(used, c.used) << field.section << "/" << field.key << " = " << c.stored;
        }
    }
}
