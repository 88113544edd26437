#include "watch/QuoteIndex.h"
#include "watch/QuoteRequestParts.h"
#include "watch/QuoteRow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The index finds the same line as the lookup line by line, for every symbol asked.
TEST(QuoteIndexTest, FindsWhatTheLineByLineLookupFinds)
{
    const char file[] = "\"FIRST\",1,2\r\n"
                        "\"ibm\",80.10,-0.20\r\n"
                        "\"MSFT\",25.10,+0.10\n"
                        "\"IBM\",99,9\r"
                        "\"\",5,5\n"
                        "'T',1.5,0.1\n"
                        "X,1,1\n"
                        "\"A\0B\",2,2\n";
    const std::string bytes(file, sizeof file - 1);
    const crv::QuoteIndex index(bytes);
    for (const char* symbol : {"IBM", "MSFT", "T", "FIRST", "ibm", "", "X", "A", "NONE"}) {
        CQuoteRow row;
        const bool found = row.FindSymbolIn(bytes, symbol);
        const std::string_view line = index.Find(symbol);
        ASSERT_EQ(!line.empty(), found) << symbol;
        if (found) {
            CQuoteRow fromIndex;
            fromIndex.ParseLine(line);
            EXPECT_EQ(fromIndex.m_values, row.m_values) << symbol;
        }
    }
}

TEST(QuoteRequestPartsTest, CutsByCountAndByLengthKeepingTheOrder)
{
    std::vector<std::string> symbols;
    for (int i = 0; i < 250; ++i)
        symbols.push_back("S" + std::to_string(i));
    const auto parts = crv::SplitQuoteRequest(symbols);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].size(), 100u);
    EXPECT_EQ(parts[2].size(), 50u);
    std::vector<std::string> joined;
    for (const auto& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    EXPECT_EQ(joined, symbols);

    // "AAAA+BBBB" is 9 bytes; "^" takes three once encoded.
    EXPECT_EQ(crv::SplitQuoteRequest({"AAAA", "BBBB", "CCCC"}, 100, 9),
              (std::vector<std::vector<std::string>>{{"AAAA", "BBBB"}, {"CCCC"}}));
    EXPECT_EQ(crv::SplitQuoteRequest({"^DJI", "AB"}, 100, 8),
              (std::vector<std::vector<std::string>>{{"^DJI"}, {"AB"}}));
    EXPECT_EQ(crv::SplitQuoteRequest({"TOOLONGSYMBOL", "A"}, 100, 4),
              (std::vector<std::vector<std::string>>{{"TOOLONGSYMBOL"}, {"A"}}));
    EXPECT_EQ(crv::SplitQuoteRequest({}), (std::vector<std::vector<std::string>>{{}})) << "still one request";
}

} // namespace
