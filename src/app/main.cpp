#include "settings/QSettingsProfile.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// CORVANE_SCREENSHOT=path: save a picture of the screen once the window is up, then
// quit. Lets ./run show a newcomer on a machine without a display that Corvane works.
void ScheduleScreenshot(QWidget& window, const QString& path)
{
    QTimer::singleShot(1500, &window, [&window, path] {
        QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
        const QPixmap picture = screen != nullptr ? screen->grabWindow(0) : window.grab();
        const bool saved = picture.save(path, "PNG");
        std::fprintf(saved ? stdout : stderr, saved ? "screenshot: %s\n" : "could not save %s\n",
                     path.toLocal8Bit().constData());
        QApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));

    CQSettingsProfile profile;
    CMainFrame mainFrame(profile);
    mainFrame.RestoreOnStartup();
    mainFrame.showMaximized();

    const QString screenshot = qEnvironmentVariable("CORVANE_SCREENSHOT");
    if (!screenshot.isEmpty())
        ScheduleScreenshot(mainFrame, screenshot);
    return app.exec();
}
