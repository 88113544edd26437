#include "export/ExportChoices.h"
#include "export/ExportField.h"
#include "settings/MemoryProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

TEST(ExportChoices, AnEmptyProfileGivesTheDefaults)
{
    const crv::MemoryProfile empty;
    crv::ExportChoices choices;
    choices.m_fields = {crv::kExportOpen};
    choices.Load(empty, "/opt/corvane/Export");
    EXPECT_EQ(choices.m_folder, "/opt/corvane/Export");
    EXPECT_EQ(choices.m_fileMode, crv::ExportChoices::kMultipleFiles);
    EXPECT_EQ(choices.m_delimiter, crv::ExportChoices::kComma);
    EXPECT_EQ(choices.m_singleName, "export.csv");
    EXPECT_EQ(choices.m_days, "510");
    EXPECT_EQ(choices.m_order, crv::ExportChoices::kDescending);
    EXPECT_TRUE(choices.m_fields.empty());
}

TEST(ExportChoices, SaveWritesEveryKeyAndLoadReadsThemBack)
{
    crv::ExportChoices written;
    written.m_folder = "/data/out";
    written.m_fileMode = crv::ExportChoices::kSingleFile;
    written.m_delimiter = crv::ExportChoices::kTab;
    written.m_singleName = "all.txt";
    written.m_days = "30";
    written.m_order = crv::ExportChoices::kAscending;
    written.m_fields = {crv::kExportDateYyyyMmDd, crv::kExportClose, crv::kExportClose, crv::kExportNull};
    crv::MemoryProfile profile;
    ASSERT_TRUE(written.Save(profile));
    EXPECT_EQ(profile.GetString("export", "folder"), "/data/out");
    EXPECT_EQ(profile.GetInt("export", "files", -1), 1);
    EXPECT_EQ(profile.GetInt("export", "delim", -1), 2);
    EXPECT_EQ(profile.GetString("export", "single"), "all.txt");
    EXPECT_EQ(profile.GetString("export", "days"), "30");
    EXPECT_EQ(profile.GetInt("export", "order", -1), 0);
    EXPECT_EQ(profile.GetInt("export", "fields", -1), 4);
    EXPECT_EQ(profile.GetInt("fields", "0", -1), crv::kExportDateYyyyMmDd);
    EXPECT_EQ(profile.GetInt("fields", "3", -1), crv::kExportNull);
    crv::ExportChoices read;
    read.Load(profile, "unused");
    EXPECT_EQ(read, written);

    crv::MemoryProfile readOnly;
    readOnly.m_failWrites = true;
    EXPECT_FALSE(written.Save(readOnly));
}

TEST(ExportChoices, EditedProfileValuesFallBackInsteadOfLeavingNoChoice)
{
    crv::MemoryProfile profile;
    profile.WriteString("export", "folder", "");
    profile.WriteInt("export", "files", 2);
    profile.WriteInt("export", "delim", -1);
    profile.WriteInt("export", "order", 7);
    profile.WriteInt("export", "fields", 3);
    profile.WriteInt("fields", "0", crv::kExportHigh);
    profile.WriteInt("fields", "1", 99);
    // "2" is missing: its default is Open.
    crv::ExportChoices choices;
    choices.Load(profile, "fallback");
    EXPECT_EQ(choices.m_folder, "fallback");
    EXPECT_EQ(choices.m_fileMode, crv::ExportChoices::kMultipleFiles);
    EXPECT_EQ(choices.m_delimiter, crv::ExportChoices::kComma);
    EXPECT_EQ(choices.m_order, crv::ExportChoices::kDescending);
    EXPECT_EQ(choices.m_fields, (std::vector<int>{crv::kExportHigh, crv::kExportOpen}));
}

namespace {

// The same values, from a store that cannot list its keys: every position is looked up.
class UnlistedProfile : public crv::Profile {
public:
    explicit UnlistedProfile(const crv::Profile& values) : m_values(values) {}
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override
    {
        return m_values.GetInt(section, key, defaultValue);
    }
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const override
    {
        return m_values.GetString(section, key, defaultValue);
    }
    bool WriteInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteString(const std::string&, const std::string&, const std::string&) override { return false; }
    bool DeleteKey(const std::string&, const std::string&) override { return false; }

private:
    const crv::Profile& m_values;
};

} // namespace

// Past the last numbered key the section holds, every field is Open without a lookup
// of its own: the fields are those read key by key, whatever the store.
TEST(ExportChoices, FieldsPastTheLastStoredKeyAreOpenAsIfEachWereLookedUp)
{
    using Keys = std::vector<std::pair<std::string, int>>;
    constexpr int kNoField = 99;
    const struct {
        const char* name;
        int count;
        Keys keys;
        std::size_t fields;
    } cases[] = {
        {"no key, thousands asked", 5000, {}, 4096},
        {"the first three, thousands asked",
         4096,
         {{"0", crv::kExportHigh}, {"1", kNoField}, {"2", crv::kExportLow}},
         4095},
        {"sparse", 10, {{"0", crv::kExportHigh}, {"7", crv::kExportLow}}, 10},
        {"the last one not a field", 6, {{"5", kNoField}}, 5},
        {"names that are no position",
         8,
         {{"007", kNoField}, {"-1", kNoField}, {"x", kNoField}, {"3 ", kNoField}, {"+4", kNoField}},
         8},
        {"keys past the count", 3, {{"3", kNoField}, {"40", kNoField}, {"1", crv::kExportClose}}, 3},
        {"a negative count", -4, {{"0", crv::kExportHigh}}, 0},
    };
    for (const auto& c : cases) {
        crv::MemoryProfile profile;
        profile.WriteInt("export", "fields", c.count);
        for (const auto& [key, code] : c.keys)
            profile.WriteInt("fields", key, code);
        crv::ExportChoices listed;
        listed.Load(profile, "unused");
        crv::ExportChoices unlisted;
        unlisted.Load(UnlistedProfile(profile), "unused");
        EXPECT_EQ(listed.m_fields, unlisted.m_fields) << c.name;
        EXPECT_EQ(listed.m_fields.size(), c.fields) << c.name;
    }
}

TEST(ExportChoices, SparseKeysKeepTheirPlaces)
{
    crv::MemoryProfile profile;
    profile.WriteInt("export", "fields", 5);
    profile.WriteInt("fields", "1", crv::kExportClose);
    profile.WriteInt("fields", "3", crv::kExportVolume);
    crv::ExportChoices choices;
    choices.Load(profile, "unused");
    EXPECT_EQ(choices.m_fields, (std::vector<int>{crv::kExportOpen, crv::kExportClose, crv::kExportOpen,
                                                  crv::kExportVolume, crv::kExportOpen}));
}

TEST(ExportChoices, DaysAreReadLikeAtoi)
{
    const struct {
        const char* text;
        int days;
    } cases[] = {
        {"510", 510}, {"0", 0}, {"", 0}, {"abc", 0}, {" 12x", 12}, {"-5", -5}, {"+7", 7}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        crv::ExportChoices choices;
        choices.m_days = c.text;
        EXPECT_EQ(choices.DaysCount(), c.days) << c.text;
    }
}

TEST(ExportChoices, DelimiterAndExtensionOfMultipleFiles)
{
    crv::ExportChoices choices;
    const std::pair<int, char> delimiters[] = {{0, ','}, {1, ' '}, {2, '\t'}};
    for (const auto& [code, character] : delimiters) {
        choices.m_delimiter = code;
        EXPECT_EQ(choices.DelimiterChar(), character);
    }
    const std::pair<const char*, const char*> names[] = {
        {"data.txt", ".txt"}, {"export.csv", ".csv"}, {"noext", ".csv"}, {"a.b.c", ".b.c"}, {"", ".csv"}, {"x.", "."}};
    for (const auto& [single, extension] : names) {
        choices.m_singleName = single;
        EXPECT_EQ(choices.MultipleFileExtension(), extension) << single;
    }
}

TEST(ExportChoices, DefaultFolderIsExportInTheDataFolder)
{
    TempDir data;
    EXPECT_EQ(crv::DefaultExportFolder(data.Path().string()), (data.Path() / "Export").string());
}
