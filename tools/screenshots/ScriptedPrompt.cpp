#include "ScriptedPrompt.h"

#include <cstdio>

crv::PromptAnswer ScriptedPrompt::ShowMessage(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon)
{
    std::fprintf(stderr, "crv-screenshots: message box: %s\n", text.c_str());
    m_messages.push_back(text);
    const bool yesNo = buttons == crv::PromptButtons::YesNo || buttons == crv::PromptButtons::YesNoCancel;
    return yesNo ? crv::PromptAnswer::Yes : crv::PromptAnswer::Ok;
}

bool ScriptedPrompt::AskText(const std::string& title, const std::string&, std::string& text, int maxLength)
{
    if (m_texts.empty()) {
        std::fprintf(stderr, "crv-screenshots: unexpected question \"%s\"\n", title.c_str());
        return false;
    }
    // The cut counts bytes; text is written only here, so a refused question leaves it unchanged.
    text = m_texts.front().substr(0, static_cast<std::size_t>(maxLength));
    m_texts.erase(m_texts.begin());
    return true;
}
