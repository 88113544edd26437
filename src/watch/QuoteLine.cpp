#include "watch/QuoteLine.h"

#include "platform/Tokenizer.h"

#include <array>

namespace crv {

namespace {

// Answer fields by their 1-based number; fields past the end of the line are empty.
template <std::size_t N> std::array<std::string_view, N + 1> SplitAnswer(std::string_view answerLine)
{
    Tokenizer tokenizer(answerLine);
    std::array<std::string_view, N + 1> fields;
    for (std::size_t i = 1; i <= N; ++i)
        tokenizer.NextToken(fields[i], ',');
    return fields;
}

std::string_view WithoutQuotes(std::string_view field)
{
    if (!field.empty() && field.front() == '"')
        field.remove_prefix(1);
    if (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    return field;
}

void AppendJoined(std::string& out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            out += ',';
        out += field;
        first = false;
    }
}

// The quote line for one answer line, appended to out: one string for a whole file.
void AppendQuoteLine(std::string& out, std::string_view answerLine, QuoteLayout layout)
{
    switch (layout) {
    case QuoteLayout::Basic: {
        // symbol, last, date, time, change, open, day high, day low, volume
        const auto f = SplitAnswer<9>(answerLine);
        AppendJoined(out, {f[1], f[2], f[5], f[6], "", f[7], f[8], "", "", "", "", f[9]});
        return;
    }
    case QuoteLayout::Chart: {
        const auto f = SplitAnswer<9>(answerLine);
        AppendJoined(out, {f[1], f[2], f[5], f[6], "", f[7], f[8], "", "", "", "", f[9], "", "", f[3]});
        return;
    }
    case QuoteLayout::RealTime: {
        // symbol, date or time, last, change, percent change, bid, ask
        const auto f = SplitAnswer<7>(answerLine);
        AppendJoined(out, {f[1], f[3], WithoutQuotes(f[4]), "", "", "", "", "", "", "", "", "", "", "",
                           WithoutQuotes(f[2]), WithoutQuotes(f[5]), f[6], f[7]});
        return;
    }
    }
}

} // namespace

std::string Unquoted(std::string_view field)
{
    return std::string(WithoutQuotes(field));
}

std::string QuoteLineFromAnswer(std::string_view answerLine, QuoteLayout layout)
{
    std::string line;
    AppendQuoteLine(line, answerLine, layout);
    return line;
}

std::string QuoteFileFromAnswer(std::string_view answer, QuoteLayout layout)
{
    std::string file;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = answer.size();
        if (end > start) {
            file += "\r\n";
            AppendQuoteLine(file, answer.substr(start, end - start), layout);
        }
        start = end + 1;
    }
    return file;
}

} // namespace crv
