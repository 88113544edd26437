#pragma once

#include <string>
#include <string_view>

namespace crv {

// The three kinds of quote answer and the quote line each is turned into.
enum class QuoteLayout {
    Basic,    // watch quotes from the basic server: 12 fields
    RealTime, // watch quotes from the real-time server: 18 fields
    Chart,    // chart quotes (basic server) with the date as sent: 15 fields
};

// The field without one double quote at its start and one at its end, where present.
std::string Unquoted(std::string_view field);

// The quote line (without line break) for one line of a server answer.
std::string QuoteLineFromAnswer(std::string_view answerLine, QuoteLayout layout);

// The bytes of a quote file for a whole answer: the answer's lines (ended by CR, LF
// or both; empty lines skipped) converted, each preceded by CR LF. The file therefore
// begins with an empty line, which readers skip.
std::string QuoteFileFromAnswer(std::string_view answer, QuoteLayout layout);

} // namespace crv
