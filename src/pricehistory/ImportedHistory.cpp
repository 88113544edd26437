#include "pricehistory/ImportedHistory.h"

#include "platform/Text.h"
#include "pricehistory/HistoryCacheText.h"
#include "pricehistory/HistoryFiles.h"

#include <filesystem>
#include <system_error>

namespace crv {

ImportedHistory ImportTarget(const std::string& folder, const std::string& symbol)
{
    ImportedHistory target;
    target.symbol = symbol;
    target.path = HistoryFilePath(folder, symbol);
    std::error_code error;
    target.replaces = std::filesystem::exists(target.path, error);
    return target;
}

std::string DefaultImportSymbol(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return UpperCase(name);
}

std::string CheckImportSymbol(const std::string& symbol)
{
    if (symbol.empty())
        return "the symbol is empty";
    for (const char c : symbol) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F)
            return "a symbol holds no blank or control character";
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return std::string("a symbol cannot hold \"") + c + "\"";
    }
    if (symbol.front() == '.' || symbol.back() == '.')
        return "a symbol neither begins nor ends with a point";
    // Windows opens its devices under these names, whatever the extension.
    const std::string upper = UpperCase(symbol);
    static const char* const kReserved[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* reserved : kReserved)
        if (upper == reserved)
            return "\"" + symbol + "\" is a name Windows keeps for a device";
    if (upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper[3] >= '1' &&
        upper[3] <= '9')
        return "\"" + symbol + "\" is a name Windows keeps for a device";
    return {};
}

std::string ImportedCacheText(const PriceFileImport& import)
{
    return HistoryCacheText(import.days, import.columns);
}

FileError WriteImportedHistory(const std::string& path, const PriceFileImport& import)
{
    if (import.Refused() || import.days.empty())
        return {path, "the price file was not read: " + import.RefusalText()};
    return WriteFileAtomically(path, ImportedCacheText(import));
}

} // namespace crv
