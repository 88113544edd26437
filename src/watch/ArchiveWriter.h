#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace crv {

// Writes the object archive layout of list.wch into memory; the counterpart of
// ArchiveReader. Classes and objects are numbered from 1 in one sequence, as the
// original archive did, so files written here match its files byte for byte.
class ArchiveWriter {
public:
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    // Below 0xFFFF as 16 bits; otherwise 0xFFFF and 32 bits.
    void WriteCount(std::uint32_t count);
    // Length prefix (1 byte below 255, 0xFF + 16 bits below 0xFFFE, else 0xFF 0xFFFF
    // + 32 bits) followed by the bytes, without terminator.
    void WriteString(std::string_view text);
    // UTF-8 text as a string in the archive's code page, Windows-1252; the length counts
    // the bytes written. Callers keep to what the code page holds: a character it lacks
    // is written as '?'.
    void WriteText(std::string_view text);
    // The class tag of a new object record: the class declared in full on its first
    // use, later as 0x8000 + its number (0x7FFF + 0x80000000 + number when large).
    void WriteObjectTag(std::string_view className, std::uint16_t schema);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::map<std::string, std::uint32_t, std::less<>> m_classNumbers;
    std::uint32_t m_nextNumber = 1;
};

} // namespace crv
