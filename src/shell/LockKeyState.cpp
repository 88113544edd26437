#include "shell/LockKeyState.h"

#ifdef _WIN32
// The one user32 call needed, declared here so that no file outside src/setup/ takes in
// <windows.h> and its macros.
extern "C" __declspec(dllimport) short __stdcall GetKeyState(int virtualKey);

namespace {
constexpr int kVkCapital = 0x14;
constexpr int kVkNumLock = 0x90;
constexpr int kVkScroll = 0x91;
} // namespace
#endif

namespace crv {

void LockKeyState::Toggle(Key key)
{
    switch (key) {
    case Key::CapsLock:
        caps = !caps;
        break;
    case Key::NumLock:
        num = !num;
        break;
    case Key::ScrollLock:
        scroll = !scroll;
        break;
    }
}

void LockKeyState::ApplyX11Mask(unsigned mask)
{
    constexpr unsigned kLockMask = 0x02;
    constexpr unsigned kMod2Mask = 0x10;
    caps = (mask & kLockMask) != 0;
    num = (mask & kMod2Mask) != 0;
}

void LockKeyState::ReadSystemState()
{
#ifdef _WIN32
    caps = (GetKeyState(kVkCapital) & 1) != 0;
    num = (GetKeyState(kVkNumLock) & 1) != 0;
    scroll = (GetKeyState(kVkScroll) & 1) != 0;
#endif
}

} // namespace crv
