#include "Scenes.h"

#include <QApplication>
#include <QDir>
#include <QFont>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] = "usage: crv-screenshots --service URL --today YYYY-MM-DD --out FOLDER\n"
                      "Runs Corvane in the current folder (which should be empty) against the quote\n"
                      "service at URL, taking YYYY-MM-DD as today, and saves the pictures of the user\n"
                      "guide into FOLDER. Settings are kept in memory; nothing of the user's is touched.\n";

bool ParseDay(const char* text, SceneOptions& options)
{
    // Filled only if something follows the day: "2024-05-17" converts 3 fields and passes,
    // "2024-05-17x" converts 4 and is refused.
    char extra = 0;
    return std::sscanf(text, "%4d-%2d-%2d%c", &options.year, &options.month, &options.day, &extra) == 3 &&
           options.month >= 1 && options.month <= 12 && options.day >= 1 && options.day <= 31;
}

} // namespace

int main(int argc, char* argv[])
{
    SceneOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Checked after the help options, which take no value and so work as the last argument.
        if (value == nullptr) {
            std::fprintf(stderr, "crv-screenshots: %s needs a value\n%s", option.c_str(), kUsage);
            return 2;
        }
        ++i;
        if (option == "--service") {
            options.service = value;
        } else if (option == "--today") {
            if (!ParseDay(value, options)) {
                std::fprintf(stderr, "crv-screenshots: not a day: %s\n", value);
                return 2;
            }
        } else if (option == "--out") {
            options.outFolder = QString::fromLocal8Bit(value);
        } else {
            std::fprintf(stderr, "crv-screenshots: unknown option %s\n%s", option.c_str(), kUsage);
            return 2;
        }
    }
    // Year 0 is the default and so means --today was not given; a typed year of 0000 ends here
    // too.
    if (options.service.empty() || options.year == 0 || options.outFolder.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Drawn into images only, the same on every machine that has the same fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor loads the platform plugin, so QT_QPA_PLATFORM must be set before it; a value
    // already in the environment wins over offscreen.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (!QDir().mkpath(options.outFolder)) {
        std::fprintf(stderr, "crv-screenshots: cannot make %s\n", qPrintable(options.outFolder));
        return 1;
    }
    return RunScenes(options);
}
