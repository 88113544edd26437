#include <cstdio>

// Stands in for SETUP2.EXE on Windows: records how many arguments it got in
// "setup2-ran.txt" of the current folder, written whole under another name first.
int main(int argc, char**)
{
    std::FILE* record = std::fopen("setup2.tmp", "wb");
    if (record == nullptr)
        return 1;
    std::fprintf(record, "ran with %d arguments\n", argc - 1);
    std::fclose(record);
    return std::rename("setup2.tmp", "setup2-ran.txt") == 0 ? 0 : 1;
}
