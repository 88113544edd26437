#pragma once

#include "platform/Prompt.h"

class QWidget;

namespace crv {

// The application's prompt: modal QMessageBox and QInputDialog windows over the
// given parent (the main window), titled with the program's name.
class MessageBoxPrompt : public Prompt {
public:
    explicit MessageBoxPrompt(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParent(QWidget* parent) { m_parent = parent; }

    PromptAnswer ShowMessage(const std::string& text, PromptButtons buttons = PromptButtons::Ok,
                             PromptIcon icon = PromptIcon::None) override;
    bool AskText(const std::string& title, const std::string& label, std::string& text, int maxLength) override;

private:
    QWidget* m_parent;
};

} // namespace crv
