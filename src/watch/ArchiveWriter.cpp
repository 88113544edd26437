/*
 * Appends little-endian integers, length-prefixed strings and class tags to one growing byte
 * buffer, with WriteU16 fixing the byte order for the wider numbers as well. Only WriteObjectTag
 * depends on earlier calls, through the class map and the running counter, so tags have to be
 * written in the order their records stand in the archive.
 */
#include "watch/ArchiveWriter.h"

#include "watch/Windows1252.h"

namespace crv {

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;

} // namespace

void ArchiveWriter::WriteU16(std::uint16_t value)
{
    m_bytes.push_back(static_cast<char>(value & 0xFF));
    m_bytes.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::WriteU32(std::uint32_t value)
{
    WriteU16(static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16(static_cast<std::uint16_t>(value >> 16));
}

void ArchiveWriter::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        WriteU16(static_cast<std::uint16_t>(count));
        return;
    }
    WriteU16(0xFFFF);
    WriteU32(count);
}

void ArchiveWriter::WriteString(std::string_view text)
{
    // A length of 300 is 0x012C and gives the prefix FF 2C 01. 0xFFFE already takes the 32-bit
    // form, although it would fit in 16 bits.
    const std::size_t length = text.size();
    if (length < 0xFF) {
        m_bytes.push_back(static_cast<char>(length));
    } else if (length < 0xFFFE) {
        m_bytes.push_back(static_cast<char>(0xFF));
        WriteU16(static_cast<std::uint16_t>(length));
    } else {
        m_bytes.push_back(static_cast<char>(0xFF));
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(length));
    }
    m_bytes.append(text);
}

void ArchiveWriter::WriteText(std::string_view text)
{
    WriteString(Utf8ToWindows1252(text, '?'));
}

void ArchiveWriter::WriteObjectTag(std::string_view className, std::uint16_t schema)
{
    const auto known = m_classNumbers.find(className);
    if (known == m_classNumbers.end()) {
        // With a fresh writer the first class gets number 1 and its object 2. A second object of
        // that class is tagged 0x8001 and gets 3, so the next new class is number 4.
        m_classNumbers.emplace(std::string(className), m_nextNumber++);
        WriteU16(kNewClassTag);
        WriteU16(schema);
        WriteU16(static_cast<std::uint16_t>(className.size()));
        m_bytes.append(className);
    } else if (known->second < kBigObjectTag) {
        WriteU16(static_cast<std::uint16_t>(kClassTag | known->second));
    } else {
        WriteU16(kBigObjectTag);
        WriteU32(kBigClassTag | known->second);
    }
    ++m_nextNumber; // the object's own number
}

} // namespace crv
