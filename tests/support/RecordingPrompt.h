#pragma once

#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The one prompt of the tests: keeps every message and question it was shown and
// answers both from scripts. A message takes the next of `answers`; once they are used
// up it takes `whenNoAnswer`, or without one OK (Cancel where OK and Cancel are offered).
// A question takes the next of `texts` (nullopt cancels); once they are used up it
// takes `whenNoText`, or without one is cancelled. Download workers call it from their
// threads: Shown() reads the texts under the same lock.
class RecordingPrompt : public crv::Prompt {
public:
    struct Question {
        std::string title;
        std::string label;
        int maxLength = 0;
        std::string proposal; // the text the question came with
        friend bool operator==(const Question&, const Question&) = default;
        friend void PrintTo(const Question& q, std::ostream* out)
        {
            *out << q.title << "|" << q.label << "|" << q.maxLength << "|" << q.proposal;
        }
    };

    crv::PromptAnswer ShowMessage(const std::string& text, crv::PromptButtons buttons, crv::PromptIcon) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        shown.push_back(text);
        this->buttons.push_back(buttons);
        if (failOnMessage)
            ADD_FAILURE() << "unexpected message: " << text;
        if (answers.empty()) {
            if (failWhenUnscripted)
                ADD_FAILURE() << "unscripted message: " << text;
            if (whenNoAnswer)
                return *whenNoAnswer;
            return buttons == crv::PromptButtons::OkCancel ? crv::PromptAnswer::Cancel : crv::PromptAnswer::Ok;
        }
        const crv::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        questions.push_back({title, label, maxLength, text});
        if (texts.empty()) {
            if (failWhenUnscripted)
                ADD_FAILURE() << "unscripted question: " << title;
            if (!whenNoText)
                return false;
            text = *whenNoText;
            return true;
        }
        const std::optional<std::string> answer = texts.front();
        texts.pop_front();
        if (!answer)
            return false;
        text = *answer;
        return true;
    }

    // The message texts so far, read under the lock the workers write under.
    std::vector<std::string> Shown() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return shown;
    }

    std::vector<std::string> shown;          // every message text, in order
    std::vector<crv::PromptButtons> buttons; // the buttons of each message
    std::vector<Question> questions;         // every question, in order
    std::deque<crv::PromptAnswer> answers;   // scripted answers to messages
    std::optional<crv::PromptAnswer> whenNoAnswer;
    std::deque<std::optional<std::string>> texts; // scripted answers to questions
    std::optional<std::string> whenNoText;
    bool failOnMessage = false;      // any message fails the test
    bool failWhenUnscripted = false; // a message or question beyond the scripts fails the test

private:
    mutable std::mutex m_mutex;
};
