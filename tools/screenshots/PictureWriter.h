#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Saves the pictures of the guide: widget grabs as PNG files, at most a given width,
// compressed as far as Qt's writer goes. Remembers every file it wrote.
class PictureWriter {
public:
    PictureWriter(QString folder, int maxWidth) : m_folder(std::move(folder)), m_maxWidth(maxWidth) {}

    // The widget as it is drawn now.
    static QImage Grab(QWidget& widget);
    // A window as it is drawn now, under a plain title bar with its title (there is
    // no window manager to draw one offscreen).
    static QImage GrabWindow(QWidget& window);
    // A window with other windows (the data box) drawn over it, with their title bars,
    // where they stand on the screen.
    static QImage GrabWithWindowsOnTop(QWidget& widget, const std::vector<QWidget*>& windows);

    // Writes name + ".png"; false (and a message on standard error) when that failed.
    bool Save(const QImage& image, const QString& name);
    // A window with its title bar, any other widget as it is.
    bool Save(QWidget& widget, const QString& name);

    const std::vector<QString>& Written() const { return m_written; }
    bool Failed() const { return m_failed; }

private:
    QString m_folder;
    int m_maxWidth;
    std::vector<QString> m_written;
    bool m_failed = false;
};

// Runs the event loop until done() holds or the time is over; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the event loop for a while, so that layouts and paints settle.
void Settle(int ms = 100);
// Opens a modal dialog by calling open(); once the dialog runs, act() gets it (to fill
// it, grab it and close it). False when no dialog came up within the time.
bool WithModalDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& act,
                     int timeoutMs = 10000);
