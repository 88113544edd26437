#include <cstdio>

// Appends the path it is given to "regtlb-calls.txt" in the current folder.
extern "C" long RegTlbFile32(const char* path)
{
    // Binary, so that Windows writes the same bytes.
    std::FILE* log = std::fopen("regtlb-calls.txt", "ab");
    if (log == nullptr)
        return 1;
    std::fprintf(log, "%s\n", path);
    std::fclose(log);
    return 0;
}
