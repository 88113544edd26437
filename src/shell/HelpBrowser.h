#pragma once

#include <QWidget>

class QTextBrowser;

namespace crv {

// The help window: shows the HTML help book compiled into the program, with
// Back, Forward and Contents buttons. One window serves every help command.
class HelpBrowser : public QWidget {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Help context numbers of the two topics that commands open directly.
    static constexpr int kOverviewContext = 32768;
    static constexpr int kGettingStartedContext = 32769;

    // Shows the contents page and brings the window up.
    void ShowContents();
    // Shows the topic of a help context number; unknown numbers show the contents.
    void ShowContext(int context);
    // Shows a page of the book by file name ("indicators.html").
    void ShowTopic(const QString& page);

    // The page of a context number, "" for an unknown number.
    static QString PageForContext(int context);

    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

} // namespace crv
