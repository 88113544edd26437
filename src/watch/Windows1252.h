#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crv {

// Windows-1252, the code page of every text in list.wch, to and from the UTF-8 that the
// program keeps in memory. Written out in full here: the core links no codec library.

// Every byte has a character. The five bytes that the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows
// converts them, so any bytes come back unchanged from Utf8ToWindows1252.
std::string Windows1252ToUtf8(std::string_view bytes);

// The text in Windows-1252, one byte per character; nothing when the text is not UTF-8 or
// holds a character that the code page lacks.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

// As above, but each character that cannot be converted (or byte that is not UTF-8)
// becomes the replacement byte.
std::string Utf8ToWindows1252(std::string_view text, char replacement);

// The first character of the text that Windows-1252 cannot hold, as it stands in the text
// (a byte that is not UTF-8 counts alone); empty when every character fits.
std::string FirstCharacterNotInWindows1252(std::string_view text);

} // namespace crv
