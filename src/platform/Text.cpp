#include "platform/Text.h"

#include <array>

namespace crv {

namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Looked up rather than compared: an answer is lowered byte by byte, up to 2000 bytes of it.
constexpr std::array<char, 256> kLowered = [] {
    std::array<char, 256> lowered{};
    for (int i = 0; i < 256; ++i)
        lowered[static_cast<std::size_t>(i)] = static_cast<char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
    return lowered;
}();

} // namespace

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = Upper(c);
    return upper;
}

// Only text is folded: "ibm" matches "IBM" but not "Ibm".
bool EqualsUpperCased(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Upper(text[i]) != upper[i])
            return false;
    return true;
}

char LowerLetter(char c)
{
    return kLowered[static_cast<unsigned char>(c)];
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerLetter(c);
    return lower;
}

bool EqualsLowerCased(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (LowerLetter(text[i]) != lower[i])
            return false;
    return true;
}

} // namespace crv
