#include "platform/ReadWholeFile.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace crv {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct FileFacts {
    std::int64_t size = 0;
    std::int64_t lastWrite = 0; // seconds since the epoch
};

FileFacts FactsOf(std::FILE* file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0)
        return {};
#else
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return {};
#endif
    return {static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtime)};
}

} // namespace

FileRead ReadFileContents(const std::string& path, std::string& bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    const FileFacts facts = FactsOf(file.get());
    // Straight into the bytes: a file that keeps its size while it is read takes one
    // read past its end, which sees the end; one that grows goes on in chunks.
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t end = bytes.size();
    std::size_t want = facts.size > 0 ? static_cast<std::size_t>(facts.size) + 1 : kChunk;
    for (;;) {
        bytes.resize(end + want);
        const std::size_t got = std::fread(bytes.data() + end, 1, want, file.get());
        end += got;
        if (got < want)
            break;
        want = kChunk;
    }
    bytes.resize(end);
    return {true, std::ferror(file.get()) == 0, facts.lastWrite};
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const FileRead read = ReadFileContents(path, bytes);
    return read.opened && read.complete;
}

} // namespace crv
