/*
 * Cuts text held in memory into lines, and a line into fields, by moving views forward over the
 * caller's bytes. Those bytes must therefore outlive the splitter, the tokenizer and the views
 * they hand out. The string and buffer variants of field reading go through the view variant, so
 * they advance identically.
 */
#include "platform/Tokenizer.h"

#include <cstring>

namespace crv {

namespace {

// Where the byte next occurs in the text at or after from; the text's size when it does not.
std::size_t Find(std::string_view text, char byte, std::size_t from)
{
    if (from >= text.size())
        return text.size();
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

} // namespace

LineSplitter::LineSplitter(std::string_view text)
    : m_text(text), m_nextLf(Find(text, '\n', 0)), m_nextCr(Find(text, '\r', 0))
{
}

bool LineSplitter::Next(std::string_view& line)
{
    const std::size_t size = m_text.size();
    if (m_position >= size)
        return false;
    // A cached position behind m_position belongs to a line already returned; one still ahead
    // stays valid and saves a scan.
    if (m_nextLf < m_position)
        m_nextLf = Find(m_text, '\n', m_position);
    if (m_nextCr < m_position)
        m_nextCr = Find(m_text, '\r', m_position);
    const std::size_t end = m_nextLf < m_nextCr ? m_nextLf : m_nextCr;
    line = std::string_view(m_text.data() + m_position, end - m_position);
    m_position = end + 1;
    // In "a\r\nb" the CR at 1 ends the line, and stepping over the LF at 2 prevents an extra empty
    // line.
    if (end < size && m_text[end] == '\r' && m_position < size && m_text[m_position] == '\n')
        ++m_position;
    return true;
}

// Cutting at the zero byte once here spares every later field search from checking for it.
Tokenizer::Tokenizer(std::string_view line) : m_rest(line.data(), Find(line, '\0', 0)) {}

bool Tokenizer::NextToken(std::string_view& field, char separator)
{
    const char* begin = m_rest.data();
    const std::size_t size = m_rest.size();
    const void* stop = separator == '\0' || size == 0 ? nullptr : std::memchr(begin, separator, size);
    if (stop == nullptr) {
        field = m_rest;
        // The empty remainder makes further calls give an empty field and false.
        m_rest = std::string_view(begin + size, 0);
        return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(stop) - begin);
    field = std::string_view(begin, length);
    m_rest = std::string_view(begin + length + 1, size - length - 1);
    return true;
}

bool Tokenizer::NextToken(std::string& field, char separator)
{
    std::string_view view;
    const bool more = NextToken(view, separator);
    field.assign(view);
    return more;
}

bool Tokenizer::CopyToken(char* buffer, std::size_t size, char separator)
{
    std::string_view view;
    const bool more = NextToken(view, separator);
    if (size > 0) {
        // One byte is kept for the terminator: with size 4, "ABCDE" is stored as "ABC".
        const std::size_t length = view.size() < size - 1 ? view.size() : size - 1;
        if (length > 0)
            std::memcpy(buffer, view.data(), length);
        buffer[length] = '\0';
    }
    return more;
}

bool IsNumber(std::string_view text)
{
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return false;
    }
    // Rejects "" and ".", which pass the loop without a digit; "12." and ".5" are accepted.
    return digits > 0;
}

} // namespace crv
