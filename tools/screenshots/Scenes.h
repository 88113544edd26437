#pragma once

#include "PictureWriter.h"

#include <QString>

#include <string>

// What the session needs to know: where the quote service answers, the day the
// downloads take as today, and where the pictures go.
struct SceneOptions {
    std::string service; // base URL of all three endpoints
    int year = 0, month = 0, day = 0;
    QString outFolder;
    int width = 1200; // of the main window, in pixels
    int height = 800;
};

// Runs Corvane in the current folder on a profile held in memory, works it as a user
// would (New Chart, a watch list and its quotes, Update All, the crosshair, the
// dialogs) and saves a picture at each step. Returns the process exit code.
int RunScenes(const SceneOptions& options);
