#include "watch/Windows1252.h"

#include <array>
#include <cstdint>

namespace crv {

namespace {

// The characters of the bytes 0x80 to 0x9F; the bytes 0xA0 to 0xFF are U+00A0 to U+00FF.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char32_t CharacterOf(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80u];
    return byte;
}

// U+20AC is found at index 0 and gives 0x80. U+0080 itself gives nothing, because the table holds
// another character in that place.
std::optional<unsigned char> ByteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t character)
{
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        // Every character of the code page lies in the Basic Multilingual Plane.
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

// Reads the UTF-8 character at text[at] and moves at past it. A byte that does not start
// a well-formed character (overlong forms and surrogates included) is taken alone and
// gives nothing.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a bounds check: the caller must ensure that at is less than the size of the
    // text.
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t character = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF, so
    // these ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, character = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, character = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, character = lead & 0x07u, least = 0x10000;
    } else {
        ++at;
        return std::nullopt;
    }
    // Checked before the loop, so that a character cut off at the end does not lead to a read past
    // the view.
    if (text.size() - at < length) {
        ++at;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is examined again
            // as a possible start.
            ++at;
            return std::nullopt;
        }
        character = (character << 6) | (byte(at + i) & 0x3Fu);
    }
    // The lead byte alone does not rule out every overlong form: E0 80 AF decodes to 0x2F, below
    // the 0x800 that three bytes must reach.
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return character;
}

// The end of the run of ASCII bytes from at: they stand for themselves in UTF-8 and in
// the code page alike, and are copied as a whole.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    return at;
}

// The text in the code page. A character the code page lacks, or a byte that starts no
// well-formed character, becomes the replacement; without one the text is refused.
std::optional<std::string> ToWindows1252(std::string_view text, std::optional<char> replacement)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t ascii = AsciiRunEnd(text, at);
        out.append(text.substr(at, ascii - at));
        at = ascii;
        if (at == text.size())
            break;
        const std::optional<char32_t> character = NextCharacter(text, at);
        const std::optional<unsigned char> byte = character ? ByteOf(*character) : std::nullopt;
        if (!byte && !replacement)
            return std::nullopt;
        out.push_back(byte ? static_cast<char>(*byte) : *replacement);
    }
    return out;
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const std::size_t ascii = AsciiRunEnd(bytes, at);
        out.append(bytes.substr(at, ascii - at));
        at = ascii;
        if (at == bytes.size())
            break;
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(bytes[at])));
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text)
{
    return ToWindows1252(text, std::nullopt);
}

std::string Utf8ToWindows1252(std::string_view text, char replacement)
{
    return *ToWindows1252(text, replacement);
}

std::string FirstCharacterNotInWindows1252(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // NextCharacter moves at, so the start is kept to cut out the whole character, or the
        // single bad byte.
        const std::size_t start = at;
        const std::optional<char32_t> character = NextCharacter(text, at);
        if (!character || !ByteOf(*character))
            return std::string(text.substr(start, at - start));
    }
    return {};
}

} // namespace crv
