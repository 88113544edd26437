#pragma once

namespace crv {

// The Caps Lock, Num Lock and Scroll Lock states shown in the status bar.
// Toolkits report a key event's modifier state but not the lock states, so the
// status bar follows the lock keys as they are pressed and corrects itself from
// the native modifier mask of each key event where the platform provides one.
class LockKeyState {
public:
    enum class Key { CapsLock, NumLock, ScrollLock };

    bool caps = false;
    bool num = false;
    bool scroll = false;

    // A lock key went down: its state flips.
    void Toggle(Key key);

    // Takes the three states from the system where it tells them (Windows); elsewhere
    // the states stay as the key presses left them.
    void ReadSystemState();

    // The X11 state mask of a key event (LockMask 0x02 for Caps Lock, Mod2Mask
    // 0x10 for Num Lock) as it stood before the event. Scroll Lock is not in it.
    void ApplyX11Mask(unsigned mask);

    friend bool operator==(const LockKeyState&, const LockKeyState&) = default;
};

} // namespace crv
