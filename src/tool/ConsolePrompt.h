#pragma once

#include "platform/Prompt.h"

#include <cstdio>

namespace crv {

// The message boxes of a command-line run. A message goes to the error stream. A
// question cannot be asked there: it is answered, without a word, as the command's
// options say (agree: Yes or OK; otherwise No or Cancel), and the command tells what
// a refusal left out.
class ConsolePrompt : public Prompt {
public:
    explicit ConsolePrompt(std::FILE* err, bool agree = false) : m_err(err), m_agree(agree) {}
    PromptAnswer ShowMessage(const std::string& text, PromptButtons buttons, PromptIcon) override
    {
        switch (buttons) {
        case PromptButtons::Ok:
            std::fprintf(m_err, "crvtool: %s\n", text.c_str());
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            m_declined += m_agree ? 0 : 1;
            return m_agree ? PromptAnswer::Ok : PromptAnswer::Cancel;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            m_declined += m_agree ? 0 : 1;
            return m_agree ? PromptAnswer::Yes : PromptAnswer::No;
        }
        return PromptAnswer::Cancel;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }

    // How many questions were answered No or Cancel.
    int Declined() const { return m_declined; }

private:
    std::FILE* m_err;
    bool m_agree;
    int m_declined = 0;
};

} // namespace crv
