#include "setup/Setup.h"

// A windowless program: the command line is ignored.
#ifdef _WIN32
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return crv::setup::RunSetup();
}
#else
int main()
{
    return crv::setup::RunSetup();
}
#endif
