#pragma once

#include <string>
#include <vector>

namespace crv {
class Profile;

// The choices of the export dialog, as remembered in the profile (section "export",
// and the chosen field codes in section "fields").
struct ExportChoices {
    enum Delimiter { kComma = 0, kSpace = 1, kTab = 2 };
    enum FileMode { kMultipleFiles = 0, kSingleFile = 1 };
    enum Order { kAscending = 0, kDescending = 1 };

    std::string m_folder;
    int m_fileMode = kMultipleFiles;
    int m_delimiter = kComma;
    std::string m_singleName = "export.csv";
    std::string m_days = "510";
    int m_order = kDescending;
    std::vector<int> m_fields; // chosen field codes, in list order; duplicates allowed

    // Reads every choice; an empty or missing "folder" gives defaultFolder. A stored
    // delimiter, file mode or order outside its choices gives its default, and field
    // codes that name no field are left out, so an edited profile cannot leave the
    // dialog without a choice.
    void Load(const Profile& profile, const std::string& defaultFolder);
    // Writes "folder", "files", "delim", "single", "days", "order", "fields" and one
    // key per chosen field. Returns false if any write failed.
    bool Save(Profile& profile) const;

    // The separator written between fields.
    char DelimiterChar() const;
    // The days text read as atoi does: leading blanks, a sign and digits; 0 when there is no number.
    int DaysCount() const;
    // The extension of multiple files: the single name from its first "." on, else ".csv".
    std::string MultipleFileExtension() const;

    friend bool operator==(const ExportChoices&, const ExportChoices&) = default;
};

// Where exports go by default: "Export" in the data folder, beside the charts, not
// beside the program (a folder the user's files do not belong in, often read-only).
std::string DefaultExportFolder(const std::string& dataFolder);

} // namespace crv
