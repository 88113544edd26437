#include "shell/MainFrame.h"

#include "resources/CommandIds.h"
#include "settings/Profile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

struct MenuItem {
    const char* text; // nullptr for a separator
    int command;
};

struct Popup {
    const char* title;
    std::initializer_list<MenuItem> items;
};

// Menu 128: the menu bar while no chart is open.
const Popup kNoChartMenu[] = {
    {"&File",
     {{"&New Chart\tCtrl+N", crv::cmd::NewChart},
      {"&Open Chart...\tCtrl+O", crv::cmd::FileOpen},
      {nullptr, 0},
      {"P&rint Setup...", crv::cmd::FilePrintSetup},
      {nullptr, 0},
      {"E&xit", crv::cmd::AppExit}}},
    {"&View",
     {{"&Watch Lists", crv::cmd::ViewWatchLists},
      {"&Toolbar", crv::cmd::ViewToolbar},
      {"&Status Bar", crv::cmd::ViewStatusBar}}},
    {"&Charts", {{"&Update All", crv::cmd::UpdateAll}, {"&Preferences...", crv::cmd::Preferences}}},
    {"W&atch",
     {{"&New Watch List...", crv::cmd::NewWatchList},
      {"&Delete Watch List...", crv::cmd::DeleteWatchList},
      {"&Rename Watch List...", crv::cmd::RenameWatchList},
      {"&Update Watch Lists...", crv::cmd::UpdateWatchLists}}},
    {"&Help",
     {{"&Contents...", crv::cmd::HelpContents},
      {"&Overview...", crv::cmd::HelpOverview},
      {"&Getting Started...", crv::cmd::HelpGettingStarted},
      {nullptr, 0},
      {"&About Corvane...", crv::cmd::AppAbout}}},
};

} // namespace

CMainFrame::CMainFrame(Profile& profile, QWidget* parent) : QMainWindow(parent), m_profile(profile)
{
    setWindowTitle(QStringLiteral("Corvane"));
    m_mdiArea = new QMdiArea(this);
    setCentralWidget(m_mdiArea);
    CreateMenus();
    statusBar()->showMessage(tr("Ready"));
    m_settings.LoadQuoteServer(m_profile);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateMenus()
{
    for (const Popup& popup : kNoChartMenu) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        for (const MenuItem& item : popup.items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            // "\t" separates the shortcut text that the menu shows.
            const QString text = QString::fromUtf8(item.text).section(QLatin1Char('\t'), 0, 0);
            QAction* action = menu->addAction(text);
            action->setData(item.command);
            if (item.command == crv::cmd::AppExit)
                connect(action, &QAction::triggered, this, &QWidget::close);
        }
    }
}

void CMainFrame::RestoreOnStartup()
{
    m_settings.LoadSettings(m_profile);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    m_settings.SaveSettings(m_profile);
    event->accept();
}
