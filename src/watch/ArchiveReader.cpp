/*
 * Decodes archive elements from a byte view, moving one offset forward. Every read ends in Take,
 * which checks the bytes left and refuses to go on after a failure. Object tags also depend on the
 * numbers given out so far, so records must be read in file order with none skipped. The reader
 * doesn't own its bytes; the buffer must outlive it.
 */
#include "watch/ArchiveReader.h"

#include "watch/Windows1252.h"

#include <algorithm>
#include <utility>

namespace crv {

namespace {

constexpr std::uint16_t kNullTag = 0;
// Followed by the schema, the name length and the class name.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
// Announces that the real tag follows in 32 bits, for numbers too large for the short form.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
// Set when the remaining bits are the number of a class, clear when they are that of an object.
constexpr std::uint32_t kClassBit = 0x80000000u;

} // namespace

// Returns false in every case so that callers can fail in one statement. The message must not be
// empty, since an empty m_error means no failure.
bool ArchiveReader::Fail(std::string message, std::size_t at)
{
    if (m_error.empty()) {
        m_error = std::move(message);
        m_errorOffset = at;
    }
    return false;
}

bool ArchiveReader::Take(std::size_t size, const char*& data)
{
    if (Failed())
        return false;
    // Compares with the bytes left rather than adding size to the offset, a sum that could wrap.
    // The offset thus never passes the end, which keeps Remaining() from wrapping too.
    if (size > Remaining())
        return Fail("unexpected end of file", m_offset);
    data = m_bytes.data() + m_offset;
    m_offset += size;
    return true;
}

bool ArchiveReader::ReadU16(std::uint16_t& value)
{
    const char* data = nullptr;
    if (!Take(2, data))
        return false;
    // Plain char may be signed, and a byte of 0x80 or more would then spread its sign over the
    // higher bits.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool ArchiveReader::ReadU32(std::uint32_t& value)
{
    const char* data = nullptr;
    if (!Take(4, data))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // Widened before shifting: a top byte of 0x80 or more shifted by 24 would not fit a signed
    // int.
    value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
            (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool ArchiveReader::ReadCount(std::uint32_t& count)
{
    std::uint16_t shortCount = 0;
    if (!ReadU16(shortCount))
        return false;
    // The marker cannot be a count itself, so 65535 needs the long form. Bytes FF FF 70 11 01 00
    // give 70000.
    if (shortCount != 0xFFFF) {
        count = shortCount;
        return true;
    }
    return ReadU32(count);
}

bool ArchiveReader::ReadString(std::string& text)
{
    // Kept so that an impossible length is reported at its prefix, not after it.
    const std::size_t start = m_offset;
    const char* data = nullptr;
    if (!Take(1, data))
        return false;
    std::uint32_t length = static_cast<unsigned char>(*data);
    // Each all-ones length passes on to the next wider one: FF 2C 01 means 300 bytes.
    if (length == 0xFF) {
        std::uint16_t shortLength = 0;
        if (!ReadU16(shortLength))
            return false;
        length = shortLength;
        if (shortLength == 0xFFFF && !ReadU32(length))
            return false;
    }
    // Checked before allocating: a length beyond the file is damage, not a request.
    if (length > Remaining())
        return Fail("string length beyond the end of file", start);
    // Cannot fail, as the length was checked just above.
    Take(length, data);
    text.assign(data, length);
    return true;
}

bool ArchiveReader::ReadText(std::string& text)
{
    std::string bytes;
    if (!ReadString(bytes))
        return false;
    text = Windows1252ToUtf8(bytes);
    return true;
}

bool ArchiveReader::ReadObjectTag(std::string_view expectedClass, std::uint16_t expectedSchema)
{
    const std::size_t start = m_offset;
    std::uint16_t tag = 0;
    if (!ReadU16(tag))
        return false;

    // A first declaration uses up two numbers, one for the class and one for its object. Since
    // number 0 is taken from the start, the first class gets 1 and its object 2; a second object
    // of that class carries tag 0x8001 and gets 3.
    if (tag == kNewClassTag) {
        std::uint16_t schema = 0;
        std::uint16_t nameLength = 0;
        if (!ReadU16(schema) || !ReadU16(nameLength))
            return false;
        const char* name = nullptr;
        if (!Take(nameLength, name))
            return false;
        const std::string_view className(name, nameLength);
        if (className != expectedClass)
            return Fail("unexpected class \"" + std::string(className) + "\"", start);
        if (schema != expectedSchema)
            return Fail("unexpected schema " + std::to_string(schema) + " of class " + std::string(className), start);
        // Only the expected class gets here, so the list of names stays tiny.
        auto known = std::find(m_classNames.begin(), m_classNames.end(), className);
        if (known == m_classNames.end())
            known = m_classNames.insert(known, std::string(className));
        // Stored plus one because 0 marks an object. The entry is a single byte, so at most 255
        // different class names can be told apart.
        m_map.push_back(static_cast<MapEntry>(known - m_classNames.begin() + 1));
    } else {
        std::uint32_t fullTag = 0;
        if (tag == kBigObjectTag) {
            if (!ReadU32(fullTag))
                return false;
        } else {
            // Moves the short form's top bit up to bit 31, so both forms are checked alike: 0x8001
            // becomes 0x80000001.
            fullTag = (static_cast<std::uint32_t>(tag & 0x8000) << 16) | (tag & 0x7FFF);
        }
        if (fullTag == kNullTag)
            return Fail("null object where an object was expected", start);
        if ((fullTag & kClassBit) == 0)
            return Fail("reference to an object already read", start);
        const std::uint32_t index = fullTag & ~kClassBit;
        // The bounds test must come first. An entry of 0 is an object's number, and subtracting
        // one from it below would index far outside the names.
        if (index >= m_map.size() || m_map[index] == 0)
            return Fail("class tag " + std::to_string(index) + " refers to no class", start);
        const std::string& className = m_classNames[m_map[index] - 1u];
        if (className != expectedClass)
            return Fail("object of class " + className + " where " + std::string(expectedClass) + " was expected",
                        start);
    }
    // The object takes the next number before its body is read, as in the writer.
    m_map.push_back(0);
    return true;
}

} // namespace crv
