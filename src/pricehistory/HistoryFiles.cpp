/*
 * Scans a folder for .stk files and settles on one file per symbol, whatever the letter case.
 * Listing and single-symbol lookup share the same scan, so they choose the same file when a symbol
 * has several. The map's key order gives the list its sorting.
 */
#include "pricehistory/HistoryFiles.h"

#include "platform/Text.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace crv {

namespace {

constexpr std::size_t kExtensionLength = 4; // ".stk"

struct Candidate {
    HistoryFile file;
    std::string name; // the file's name, for the tie between files of the same second
    fs::file_time_type written;

    bool IsPreferredTo(const Candidate& other) const
    {
        // The newer file wins; on equal times "IBM.stk" beats "ibm.stk", because 'I' sorts before
        // 'i'.
        if (written != other.written)
            return written > other.written;
        return name < other.name;
    }
};

// Every history file of the folder by upper-cased symbol, the preferred one of each;
// with wanted set, only that symbol's.
std::map<std::string, Candidate> FindHistoryFiles(const std::string& folder, const std::string* wanted)
{
    std::map<std::string, Candidate> bySymbol;
    std::error_code error;
    // A folder error ends the scan and keeps what was found so far.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A name that is just ".stk" has no symbol and is skipped.
        if (name.size() <= kExtensionLength || UpperCase(name.substr(name.size() - kExtensionLength)) != ".STK")
            continue;
        std::string symbol = name.substr(0, name.size() - kExtensionLength);
        std::string key = UpperCase(symbol);
        if (wanted != nullptr && key != *wanted)
            continue;
        // Kept apart from the loop's error, so that one unreadable entry does not stop the scan.
        std::error_code statError;
        if (!it->is_regular_file(statError))
            continue;
        Candidate found{{std::move(symbol), (fs::path(folder) / name).string()}, name, it->last_write_time(statError)};
        // The map gets a copy of found, since the comparison below still needs it.
        auto [entry, inserted] = bySymbol.try_emplace(std::move(key), found);
        if (!inserted && found.IsPreferredTo(entry->second))
            entry->second = std::move(found);
    }
    return bySymbol;
}

} // namespace

std::vector<HistoryFile> ListHistoryFiles(const std::string& folder)
{
    std::vector<HistoryFile> files;
    for (auto& [key, candidate] : FindHistoryFiles(folder, nullptr))
        files.push_back(std::move(candidate.file));
    return files;
}

std::string HistoryFilePath(const std::string& folder, const std::string& symbol)
{
    const std::string wanted = UpperCase(symbol);
    auto found = FindHistoryFiles(folder, &wanted);
    if (!found.empty())
        return found.begin()->second.file.path;
    // No file matched, so the symbol's own letter case is used, not the upper-cased key.
    return (fs::path(folder) / (symbol + ".stk")).string();
}

} // namespace crv
