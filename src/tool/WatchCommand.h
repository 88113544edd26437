#pragma once

#include <cstdio>
#include <string>

namespace crv {

// crvtool watch: every list of a list.wch file ("list NAME", then "item F1<TAB>...<TAB>F18"
// per item, fields as stored, and "alert SYMBOL LEVELS" after an item with a price alert). When resavePath is not empty
// the lists read are written there with the program's writer. Returns 0, or 1 when the file is missing, damaged or not
// written.
int RunWatch(const std::string& path, const std::string& resavePath, std::FILE* out, std::FILE* err);

// crvtool quote: the symbol and the seventeen values of its row in a quote file,
// tab-separated on one line. Returns 1 when the symbol is not found.
int RunQuote(const std::string& quoteFile, const std::string& symbol, std::FILE* out, std::FILE* err);

} // namespace crv
