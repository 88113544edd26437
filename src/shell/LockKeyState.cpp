/*
 * Tracks lock keys by flipping one flag per press, or overwrites caps and num from an X11 mask:
 * 0x12 sets both.
 */
#include "shell/LockKeyState.h"

void CLockKeyState::Toggle(Key key)
{
    switch (key) {
    case Key::CapsLock: caps = !caps; break;
    case Key::NumLock: num = !num; break;
    case Key::ScrollLock: scroll = !scroll; break;
    }
}

void CLockKeyState::ApplyX11Mask(unsigned mask)
{
    constexpr unsigned kLockMask = 0x02;
    constexpr unsigned kMod2Mask = 0x10;
    caps = (mask & kLockMask) != 0;
    num = (mask & kMod2Mask) != 0;
}
