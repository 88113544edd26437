#pragma once

#include <string>

namespace crv {

// The buttons and icon of a message box; the answers it can give.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// How core logic talks to the user: message boxes with fixed texts and a one-line
// text question. The application answers with real dialogs; tests script the answers.
class Prompt {
public:
    virtual ~Prompt() = default;

    virtual PromptAnswer ShowMessage(const std::string& text, PromptButtons buttons = PromptButtons::Ok,
                                     PromptIcon icon = PromptIcon::None) = 0;

    // Asks for a line of text. Returns false when the user cancels; on true, text
    // holds the answer (at most maxLength characters). text comes in as the proposal.
    virtual bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) = 0;
};

} // namespace crv
