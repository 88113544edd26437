#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace crv::fuzz {

// Stops the run with a crash that libFuzzer records, when a property does not hold.
inline void Require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Keeps a computed value alive, so that the computation is not optimised away.
inline void Keep(double value)
{
    static volatile double sink;
    sink = value;
    (void)sink;
}

// A folder of this fuzzing process (profile's default export folder), made on first
// use and removed when the process ends. The parser targets need none: they run in memory.
inline const std::string& Folder()
{
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "crv-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        auto* name = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return name;
    }();
    return *folder;
}

// Hands out the fuzzer's bytes as the values a target needs; past the end every
// value is zero or empty.
class ByteStream {
public:
    ByteStream(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_offset >= m_size; }

    std::uint8_t TakeByte() { return m_offset < m_size ? m_data[m_offset++] : 0; }

    std::int32_t TakeInt()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(TakeByte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }

    // A length byte, then that many bytes (fewer at the end of the input).
    std::string TakeString()
    {
        const std::size_t length = TakeByte();
        const std::size_t available = m_size - std::min(m_offset, m_size);
        const std::size_t count = std::min(length, available);
        std::string text(reinterpret_cast<const char*>(m_data + m_offset), count);
        m_offset += count;
        return text;
    }

    std::string_view Rest()
    {
        const std::size_t start = std::min(m_offset, m_size);
        m_offset = m_size;
        return {reinterpret_cast<const char*>(m_data + start), m_size - start};
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

} // namespace crv::fuzz
