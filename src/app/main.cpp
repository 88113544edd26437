#include "platform/MessageBoxPrompt.h"
#include "settings/QSettingsProfile.h"
#include "shell/CorvaneApp.h"
#include "shell/LibraryInit.h"
#include "shell/MainFrame.h"
#include "shell/PaneFactory.h"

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

    // QApplication has taken its own options out of argv; what is left is ours.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    CQSettingsProfile profile;
    crv::MessageBoxPrompt prompt;
    crv::NetworkLibrary network;
    CCorvaneApp corvane(profile, prompt, CreateChartPane);
    if (!corvane.InitInstance(arguments, [&network] { return network.Initialise(); }))
        return 1;
    prompt.SetParent(corvane.MainFrame());

    const QString screenshot = qEnvironmentVariable("CORVANE_SCREENSHOT");
    if (!screenshot.isEmpty())
        ScheduleScreenshot(*corvane.MainFrame(), screenshot);
    const int result = QApplication::exec();
    return result;
}
