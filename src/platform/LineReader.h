#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

// Reads a text file line by line in fixed-size chunks, so that a huge file or a
// single huge line costs no more than that line. A line ends at LF, CR LF or a
// lone CR; the terminator is not part of the line. The returned line is
// zero-terminated in the reader's buffer and stays valid until the next call.
class LineReader {
public:
    explicit LineReader(std::FILE* file, std::size_t chunkSize = 64 * 1024);

    // Returns false at the end of the file (or on a read error, see Failed()).
    // A final line without a terminator is still returned.
    bool ReadLine(std::string_view& line);

    // True when reading stopped because of an I/O error rather than the end.
    bool Failed() const { return m_failed; }

private:
    bool Fill();

    std::FILE* m_file;
    std::size_t m_chunkSize;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;   // start of unread data
    std::size_t m_end = 0;     // end of valid data
    bool m_eof = false;
    bool m_failed = false;
    bool m_skipLeadingLf = false; // a CR ended the previous chunk: swallow its LF
};

} // namespace crv
