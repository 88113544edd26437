#pragma once

namespace crv {
class Profile;
class Prompt;

// Puts the profile's values into permanent storage after an operation that wrote
// some, and tells the user when that failed. The unsaved values stay pending and
// every later save tries them again, so the user is told once, not at every retry;
// after a save that succeeds, a new failure is told again.
class ProfileSaver {
public:
    ProfileSaver(Profile& profile, Prompt& prompt) : m_profile(profile), m_prompt(prompt) {}

    // True when every value written so far is stored.
    bool Save();

private:
    Profile& m_profile;
    Prompt& m_prompt;
    bool m_told = false;
};

} // namespace crv
