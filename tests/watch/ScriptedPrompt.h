/*
 * Stands in for the user in tests: message boxes are recorded and answered Ok, and text questions
 * are recorded and answered from fields the test sets beforehand.
 */
#pragma once

#include "platform/Prompt.h"

#include <string>
#include <vector>

// A prompt that answers from a script and records what it was asked.
class ScriptedPrompt : public crv::Prompt {
public:
    crv::PromptAnswer MessageBox(const std::string& text, crv::PromptButtons, crv::PromptIcon) override
    {
        messages.push_back(text);
        return crv::PromptAnswer::Ok;
    }

    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override
    {
        questions.push_back(title + "|" + label + "|" + std::to_string(maxLength));
        // Returning false leaves the caller's text untouched, as Cancel would; this is the
        // default.
        if (!answerText)
            return false;
        text = answer;
        return true;
    }

    bool answerText = false;
    std::string answer;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};
