#include "platform/MessageBoxPrompt.h"
#include "settings/KeychainSecretStore.h"
#include "settings/LazySecretStore.h"
#include "settings/QSettingsProfile.h"
#include "settings/ServiceFallbackProfile.h"
#include "shell/AlertNotifier.h"
#include "shell/AppIcon.h"
#include "shell/CorvaneApp.h"
#include "shell/DataFolder.h"
#include "shell/DownloadController.h"
#include "shell/LibraryInit.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"
#include "shell/WatchDownloadCommand.h"
#include "shell/WatchRefreshTimer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// CORVANE_SCREENSHOT=path: save a picture of the screen once the window is up, then
// close the main window as the user would, so that the charts shown are reopened next
// time. Lets ./run show a newcomer on a machine without a display that Corvane works.
void ScheduleScreenshot(QWidget& window, const QString& path)
{
    // A virtual display has no window manager to carry out "maximised".
    if (window.isMaximized() && window.screen() != nullptr)
        window.setGeometry(window.screen()->availableGeometry());
    QTimer::singleShot(1500, &window, [&window, path] {
        QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
        const QPixmap picture = screen != nullptr ? screen->grabWindow(0) : window.grab();
        const bool saved = picture.save(path, "PNG");
        std::fprintf(saved ? stdout : stderr, saved ? "screenshot: %s\n" : "could not save %s\n",
                     path.toLocal8Bit().constData());
        window.close();
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    // Help and refused arguments are answered before Qt looks for a display, so that
    // they work on a console without one.
    const std::string userData =
        crv::UserDataFolder(std::getenv(crv::kDataFolderVariable), QDir::homePath().toStdString());
    {
        const crv::StartupArguments given =
            crv::ParseStartupArguments(std::vector<std::string>(argv + 1, argv + argc), userData);
        if (given.help) {
            std::fputs(crv::kStartupUsage, stdout);
            return 0;
        }
        if (!given.problem.empty()) {
            std::fprintf(stderr, "crv: %s\n%s", given.problem.c_str(), crv::kStartupUsage);
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    // Every window and dialog carries the icon; the desktop matches the window to corvane.desktop.
    QApplication::setWindowIcon(crv::AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));

    // QApplication has taken its own options out of argv; the files named are among the rest.
    const crv::StartupArguments startup =
        crv::ParseStartupArguments(std::vector<std::string>(argv + 1, argv + argc), userData);
    // Files named relative to where crv was started, before it moves to its data folder.
    QStringList arguments;
    for (const std::string& file : startup.files)
        arguments << QFileInfo(QString::fromLocal8Bit(file.c_str())).absoluteFilePath();
    if (!startup.dataFolder.empty()) {
        const std::string problem = crv::EnterDataFolder(startup.dataFolder);
        if (!problem.empty()) {
            std::fprintf(stderr, "crv: cannot work in %s\n", problem.c_str());
            QMessageBox::critical(
                nullptr, QStringLiteral("Corvane"),
                QStringLiteral("Corvane cannot keep its files in\n%1").arg(QString::fromStdString(problem)));
            return 1;
        }
    }

    crv::QSettingsProfile storedProfile;
    std::string serviceProblem;
    crv::ServiceFallbackProfile profile(
        storedProfile, crv::QuoteServiceFromEnvironment(std::getenv(crv::kQuoteServiceVariable), serviceProblem));
    if (!serviceProblem.empty())
        std::fprintf(stderr, "crv: %s\n", serviceProblem.c_str());
    crv::MessageBoxPrompt prompt;
    crv::NetworkLibrary network;
    CCorvaneApp corvane(profile, prompt, crv::CreateChartPane);
    if (!corvane.InitInstance(arguments, [&network] { return network.Initialise(); }))
        return 1;
    prompt.SetParent(corvane.MainFrame());
    CMainFrame& frame = *corvane.MainFrame();
    // The keychain is asked only when a key is first needed (or the Preferences show one).
    crv::LazySecretStore secrets(
        [&storedProfile] { return std::make_unique<crv::KeychainSecretStore>(storedProfile); });
    frame.SetSecrets(&secrets);
    crv::DownloadController downloads(frame.Documents(), frame.Commands(), prompt, profile, frame, &secrets);
    crv::AlertNotifier alerts(frame);
    AttachWatchDownload(downloads, frame.Commands(), *frame.WatchDlg(), frame.Settings(), &alerts);
    const crv::SteadyRefreshClock clock;
    crv::WatchRefreshTimer refresh(downloads, *frame.WatchDlg(), frame.Settings(), clock);

    const QString screenshot = qEnvironmentVariable("CORVANE_SCREENSHOT");
    if (!screenshot.isEmpty())
        ScheduleScreenshot(frame, screenshot);
    const int result = QApplication::exec();
    return result;
}
