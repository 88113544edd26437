#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// Reads the object archive layout of list.wch from bytes in memory: little-endian
// integers, counts, length-prefixed strings and class-tagged object records.
// Every read checks the bytes left, so no count or length can make it read past the
// end or allocate more than the input holds. The first failure sticks: later reads
// fail too, and Error()/ErrorOffset() say what went wrong where.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

    bool ReadU16(std::uint16_t& value);
    bool ReadU32(std::uint32_t& value);
    // A 16-bit count, or 0xFFFF followed by a 32-bit count.
    bool ReadCount(std::uint32_t& count);
    // A string with a 1-byte, 0xFF + 16-bit or 0xFF 0xFFFF + 32-bit length prefix.
    bool ReadString(std::string& text);
    // A string of text in the archive's code page, Windows-1252, returned as UTF-8.
    bool ReadText(std::string& text);

    // Reads the class tag that opens an object record and numbers the class and the
    // object as the writer did. Succeeds only when the tag names (or first declares)
    // the class expected with the schema given; a null tag, a reference to an object
    // already read, a tag that refers to nothing and any other class are damage.
    bool ReadObjectTag(std::string_view expectedClass, std::uint16_t expectedSchema);

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Where the element that could not be read begins.
    std::size_t ErrorOffset() const { return m_errorOffset; }
    std::size_t Offset() const { return m_offset; }
    std::size_t Remaining() const { return m_bytes.size() - m_offset; }

private:
    // Records the first failure; at is where the element that failed begins.
    bool Fail(std::string message, std::size_t at);
    bool Take(std::size_t size, const char*& data);

    // What each archive number stands for: 0 for an object (or the null object at
    // number 0), k for the class m_classNames[k - 1]. One byte per number keeps memory
    // proportional to the file however many objects it claims.
    using MapEntry = std::uint8_t;

    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::string m_error;
    std::size_t m_errorOffset = 0;
    std::vector<MapEntry> m_map{0};
    std::vector<std::string> m_classNames;
};

} // namespace crv
