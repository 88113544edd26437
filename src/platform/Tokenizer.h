#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crv {

// The lines of a text in memory. A line ends at LF, CR LF or a lone CR, which is not
// part of the line; a last line without an end is returned too, and an empty text has
// no line. Nothing is copied: each line is a view into the text.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text);

    // The next line; false after the last one.
    bool Next(std::string_view& line);

private:
    std::string_view m_text;
    std::size_t m_position = 0;
    // The next LF and CR at or after m_position (the text's size when there is none).
    // Each is searched for again only once passed, so that a text with one kind of
    // line end is scanned once, however many lines it has.
    std::size_t m_nextLf = 0;
    std::size_t m_nextCr = 0;
};

// The fields of one line, taken from the front one after the other. A zero byte ends
// the line, as the file readers have always read it: nothing after it is a field.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view line);

    // The text up to the separator, or to the end of the line when there is none (a
    // separator of '\0' takes the rest of the line), and moves past the separator.
    // True when it stopped on a separator, so that more fields follow; false at the end
    // of the line, after which every call gives an empty field and false. An empty field
    // between two separators gives "" and true.
    bool NextToken(std::string_view& field, char separator);
    bool NextToken(std::string& field, char separator);
    // The same into a caller's buffer of size bytes, zero-terminated; a longer field is
    // cut to size - 1 bytes (the tokenizer still moves past all of it).
    bool CopyToken(char* buffer, std::size_t size, char separator);

private:
    std::string_view m_rest;
};

// True when the text is the digits 0 to 9 with at most one '.', and at least one digit:
// no sign, blank, exponent or thousands separator.
bool IsNumber(std::string_view text);

} // namespace crv
