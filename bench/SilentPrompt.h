#pragma once

#include "platform/Prompt.h"

#include <string>

// The benchmarks' prompt: every message gets the same answer, every question is cancelled.
class SilentPrompt : public crv::Prompt {
public:
    explicit SilentPrompt(crv::PromptAnswer answer = crv::PromptAnswer::Ok) : m_answer(answer) {}

    crv::PromptAnswer ShowMessage(const std::string&, crv::PromptButtons, crv::PromptIcon) override { return m_answer; }
    bool AskText(const std::string&, const std::string&, std::string&, int) override { return false; }

private:
    crv::PromptAnswer m_answer;
};
