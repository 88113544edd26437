/*
 * Folds ASCII letters to upper case one byte at a time, for whole strings and for in-place
 * comparison.
 */
#include "platform/Text.h"

namespace crv {

namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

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

} // namespace crv
