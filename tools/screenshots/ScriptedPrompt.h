#pragma once

#include "platform/Prompt.h"

#include <string>
#include <vector>

// The answers the guide's session gives: each text asked for is taken from a queue;
// a message box is answered OK or Yes and remembered, since none is expected.
class ScriptedPrompt : public crv::Prompt {
public:
    crv::PromptAnswer ShowMessage(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon icon) override;
    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override;

    std::vector<std::string> m_texts;    // answers to AskText, first first
    std::vector<std::string> m_messages; // every message box shown
};
