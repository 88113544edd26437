/*
 * Cuts lines out of a buffer that ReadLine scans and Fill tops up. Unread bytes lie between
 * m_begin and m_end, and a line is returned as a view of the buffer with its terminator
 * overwritten by zero. When no terminator is found, Fill moves the unread bytes to the front and
 * reads more, and the scan goes on where it stopped.
 */
#include "platform/LineReader.h"

#include <cstring>

namespace crv {

LineReader::LineReader(std::FILE* file, std::size_t chunkSize)
    : m_file(file), m_chunkSize(chunkSize < 16 ? 16 : chunkSize)
{
    // The extra byte leaves room for the zero after a last line without a terminator.
    m_buffer.resize(m_chunkSize + 1);
}

bool LineReader::Fill()
{
    if (m_eof || m_failed || m_file == nullptr)
        return false;
    // Keep the unread tail at the front; grow only when one line fills the buffer.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    // With a chunk of 16 and 12 unread bytes, 4 are free, fewer than 8, so the buffer grows from
    // 17 to 33.
    if (m_buffer.size() - 1 - m_end < m_chunkSize / 2)
        m_buffer.resize(m_buffer.size() + m_chunkSize);
    const std::size_t room = m_buffer.size() - 1 - m_end;
    const std::size_t got = std::fread(m_buffer.data() + m_end, 1, room, m_file);
    m_end += got;
    if (got < room) {
        if (std::ferror(m_file))
            m_failed = true;
        else
            m_eof = true;
    }
    return got > 0;
}

bool LineReader::ReadLine(std::string_view& line)
{
    std::size_t scanFrom = m_begin;
    for (;;) {
        // The CR was the last byte then held, so its LF shows up only now; left in place it would
        // read as an empty line.
        if (m_skipLeadingLf && m_begin < m_end) {
            if (m_buffer[m_begin] == '\n')
                ++m_begin;
            m_skipLeadingLf = false;
            scanFrom = m_begin;
        }
        char* data = m_buffer.data();
        // Find the first LF, then look for an earlier CR before it: two vectorised scans.
        const std::size_t length = m_end - scanFrom;
        const char* lf = static_cast<const char*>(std::memchr(data + scanFrom, '\n', length));
        const std::size_t crRange = lf != nullptr ? static_cast<std::size_t>(lf - (data + scanFrom)) : length;
        const char* cr = static_cast<const char*>(std::memchr(data + scanFrom, '\r', crRange));
        const char* stop = cr != nullptr ? cr : lf;
        if (stop != nullptr) {
            const std::size_t i = static_cast<std::size_t>(stop - data);
            const char c = data[i];
            data[i] = '\0';
            line = std::string_view(data + m_begin, i - m_begin);
            m_begin = i + 1;
            if (c == '\r') {
                if (m_begin < m_end) {
                    if (data[m_begin] == '\n')
                        ++m_begin;
                } else {
                    m_skipLeadingLf = true;
                }
            }
            return true;
        }
        // Counted before Fill, which moves the data, so the new scan starts after the bytes
        // already searched.
        const std::size_t scanned = m_end - m_begin;
        if (!Fill()) {
            // After a read error, too, the remaining bytes are returned first; the next call gives
            // false.
            if (m_begin < m_end) {
                m_buffer[m_end] = '\0';
                line = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
                m_begin = m_end;
                return true;
            }
            return false;
        }
        scanFrom = m_begin + scanned;
    }
}

} // namespace crv
