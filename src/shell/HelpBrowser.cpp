#include "shell/HelpBrowser.h"

#include "shell/AppIcon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The book lives in a static library; its resources must be registered by hand,
// from the global namespace.
static void LoadHelpBook()
{
    Q_INIT_RESOURCE(help);
}

namespace {

const QString kBookRoot = QStringLiteral("qrc:/help/");

} // namespace

namespace crv {

HelpBrowser::HelpBrowser(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    LoadHelpBook();
    setWindowTitle(QStringLiteral("Corvane Help"));
    setWindowIcon(AppIcon());
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, &HelpBrowser::ShowContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Corvane Help") : QStringLiteral("Corvane Help - ") + title);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(640, 560);
}

QString HelpBrowser::PageForContext(int context)
{
    switch (context) {
    case kOverviewContext:
        return QStringLiteral("overview.html");
    case kGettingStartedContext:
        return QStringLiteral("getting-started.html");
    default:
        return {};
    }
}

void HelpBrowser::ShowContents()
{
    ShowTopic(QStringLiteral("index.html"));
}

void HelpBrowser::ShowContext(int context)
{
    const QString page = PageForContext(context);
    if (page.isEmpty())
        ShowContents();
    else
        ShowTopic(page);
}

void HelpBrowser::ShowTopic(const QString& page)
{
    m_browser->setSource(QUrl(kBookRoot + page));
    show();
    raise();
    activateWindow();
}

} // namespace crv
