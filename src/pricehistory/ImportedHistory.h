#pragma once

#include "platform/AtomicFile.h"
#include "pricehistory/PriceFileImport.h"

#include <string>

namespace crv {

// Where an imported price file goes: the symbol's .stk file in the data folder.
struct ImportedHistory {
    std::string symbol;
    // The symbol's existing .stk file in whatever letter case, else SYMBOL.stk.
    std::string path;
    // A file of the symbol is there already and would be replaced.
    bool replaces = false;
};

// The target of symbol in folder (an empty folder is the current one).
ImportedHistory ImportTarget(const std::string& folder, const std::string& symbol);

// The symbol a price file's name suggests: the name without its folder and its last
// extension, upper-cased (ibm.us.txt gives IBM.US).
std::string DefaultImportSymbol(const std::string& path);

// Why the text cannot be a symbol of a chart, or "" when it can: it names a file of
// the data folder and is typed in New Chart, so it holds no blank, no character that
// a file name cannot hold, no leading or trailing point and no name Windows reserves.
std::string CheckImportSymbol(const std::string& symbol);

// The .stk text of the days read.
std::string ImportedCacheText(const PriceFileImport& import);

// Writes the days read to path through an atomic write: on failure the file that
// was there is left as it was. Nothing is written for a refused import.
FileError WriteImportedHistory(const std::string& path, const PriceFileImport& import);

} // namespace crv
