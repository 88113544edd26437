#include "tool/WatchCommand.h"

#include "platform/AtomicFile.h"
#include "platform/ReadWholeFile.h"
#include "watch/QuoteRow.h"
#include "watch/WatchListFile.h"

#include <memory>

namespace crv {

int RunWatch(const std::string& path, const std::string& resavePath, std::FILE* out, std::FILE* err)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(err, "crvtool: %s: cannot be read\n", path.c_str());
        return 1;
    }
    const WatchListFileContents contents = ReadWatchListFile(bytes);
    for (const auto& list : contents.lists) {
        std::fprintf(out, "list %s\n", list->m_name.c_str());
        for (const auto& item : list->m_items) {
            std::fputs("item ", out);
            for (int i = 0; i < CWatchItem::kFieldCount; ++i) {
                if (i > 0)
                    std::fputc('\t', out);
                std::fputs(item->StoredField(i).c_str(), out);
            }
            std::fputc('\n', out);
            if (!item->m_alert.Empty())
                std::fprintf(out, "alert %s %s\n", item->m_symbol.c_str(), crv::DescribeAlert(item->m_alert).c_str());
        }
    }
    int status = 0;
    if (contents.Damaged()) {
        std::fprintf(err, "crvtool: %s: damaged at byte %zu (%s); %zu complete list(s) before it\n", path.c_str(),
                     contents.damageOffset, contents.damage.c_str(), contents.lists.size());
        status = 1;
    }
    if (!resavePath.empty()) {
        const std::uint32_t version = contents.lastListVersion.value_or(CWatchList::kDefaultVersion);
        const FileError error = WriteFileAtomically(resavePath, WriteWatchListFile(contents.lists, version));
        if (error) {
            std::fprintf(err, "crvtool: %s: %s\n", error.path.c_str(), error.message.c_str());
            status = 1;
        }
    }
    return status;
}

int RunQuote(const std::string& quoteFile, const std::string& symbol, std::FILE* out, std::FILE* err)
{
    const CQuoteRow row(symbol, quoteFile);
    // An empty m_quoteSymbol means no row matched, and out then receives nothing.
    if (row.m_quoteSymbol.empty()) {
        std::fprintf(err, "crvtool: %s not found in %s\n", symbol.c_str(), quoteFile.c_str());
        return 1;
    }
    std::fputs(row.m_quoteSymbol.c_str(), out);
    for (const std::string& value : row.m_values) {
        std::fputc('\t', out);
        std::fputs(value.c_str(), out);
    }
    std::fputc('\n', out);
    return 0;
}

} // namespace crv
