#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace crv {

// printf into the end of text, however long: a price of 300 digits still gets its whole field.
template <typename... Args> void AppendFormatted(std::string& text, const char* format, Args... args)
{
    // Most texts fit the buffer: formatted once, not measured first and then formatted.
    char buffer[256];
    const int size = std::snprintf(buffer, sizeof buffer, format, args...);
    if (size <= 0)
        return;
    const std::size_t length = static_cast<std::size_t>(size);
    if (length < sizeof buffer) {
        text.append(buffer, length);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + length + 1);
    std::snprintf(text.data() + start, length + 1, format, args...);
    text.resize(start + length);
}

// The text with the letters a to z made upper case and every other byte as it was:
// symbols and file names are compared this way, the same under every locale.
std::string UpperCase(std::string_view text);

// Whether UpperCase(text) equals upper, without making the upper-case copy.
bool EqualsUpperCased(std::string_view text, std::string_view upper);

// The byte with A to Z made a to z, every other byte as it was.
char LowerLetter(char c);

// The text with the letters A to Z made lower case: service answers and column names
// are read this way.
std::string LowerCase(std::string_view text);

// Whether LowerCase(text) equals lower, without making the lower-case copy.
bool EqualsLowerCased(std::string_view text, std::string_view lower);

} // namespace crv
