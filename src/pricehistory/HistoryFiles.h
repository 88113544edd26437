#pragma once

#include <string>
#include <vector>

namespace crv {

// One cached history of a folder: a symbol's .stk file.
struct HistoryFile {
    std::string symbol; // the file's name without its extension, in the letter case it has on disk
    std::string path;   // the folder joined with the file's name
    friend bool operator==(const HistoryFile&, const HistoryFile&) = default;
};

// A symbol names one chart whatever its letter case, and so does the extension: IBM,
// ibm and Ibm are the same chart, kept in IBM.stk, ibm.STK or any other spelling. Where
// a folder holds several files of one symbol (written on a case-sensitive file system
// before this rule), the most recently written one is the symbol's file; of files
// written in the same second, the first in byte order of their names.

// Every regular "*.stk" file of the folder (an empty folder name is the current
// folder), one per symbol, sorted by the upper-cased symbol. An unreadable or missing
// folder has none.
std::vector<HistoryFile> ListHistoryFiles(const std::string& folder);

// The path of the symbol's history file in the folder: the existing file of that symbol
// in whatever letter case, or, when there is none, the folder joined with the symbol as
// given and ".stk" (the name a new file gets).
std::string HistoryFilePath(const std::string& folder, const std::string& symbol);

} // namespace crv
