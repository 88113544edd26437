#pragma once

#include <QString>

#include <string>

class QWidget;

namespace crv {

class Prompt;

// Whether a dropped file is a price file to import (.csv or .txt, any letter case).
bool IsPriceFile(const QString& path);

// File > Import's file dialog; an empty path when the user cancels.
QString AskForPriceFile(QWidget* parent);

// Reads the price file, tells the user why when it is refused (the line and the
// reason), else shows the preview in which the user names the symbol and writes
// SYMBOL.stk into folder. Returns the path written, or "" when nothing was.
QString ImportPriceFileInteractively(const QString& path, const std::string& folder, Prompt& prompt, QWidget* parent);

} // namespace crv
