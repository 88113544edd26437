#pragma once

#include "platform/Prompt.h"

#include <cstdio>

// The message boxes of a command-line run: each text goes to the error stream and a
// Yes/No question is answered Yes, so the run goes on as far as it can.
class ConsolePrompt : public crv::Prompt {
public:
    explicit ConsolePrompt(std::FILE* err) : m_err(err) {}
    crv::PromptAnswer MessageBox(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon) override
    {
        const bool question = buttons == crv::PromptButtons::YesNo || buttons == crv::PromptButtons::YesNoCancel;
        std::fprintf(m_err, "crvtool: %s%s\n", text.c_str(), question ? " (answered Yes)" : "");
        return question ? crv::PromptAnswer::Yes : crv::PromptAnswer::Ok;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }

private:
    std::FILE* m_err;
};
