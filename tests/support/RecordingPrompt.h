#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <string>
#include <vector>

// A prompt for tests: answers message boxes from a script (then OK, or Cancel where
// Cancel is offered) and keeps every text it was shown.
class RecordingPrompt : public crv::Prompt {
public:
    crv::PromptAnswer MessageBox(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon) override
    {
        shown.push_back(text);
        if (answers.empty())
            return buttons == crv::PromptButtons::OkCancel ? crv::PromptAnswer::Cancel : crv::PromptAnswer::Ok;
        const crv::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }

    std::vector<std::string> shown;
    std::deque<crv::PromptAnswer> answers;
};
