#include "settings/ProfileSaver.h"

#include "platform/Prompt.h"
#include "settings/Profile.h"

namespace crv {

bool ProfileSaver::Save()
{
    const FileError error = m_profile.Flush();
    if (!error) {
        m_told = false;
        return true;
    }
    if (!m_told) {
        m_told = true;
        m_prompt.ShowMessage("Your settings could not be saved to " + error.path + ":\n" + error.message +
                                 "\nThe settings saved before were left as they were.",
                             PromptButtons::Ok, PromptIcon::Warning);
    }
    return false;
}

} // namespace crv
