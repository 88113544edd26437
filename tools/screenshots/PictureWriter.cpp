/*
 * Takes pictures of live widgets and keeps the event loop turning while a scene waits. The window
 * grabs draw a title bar and a frame around the window's own pixels, and Save scales and writes
 * the result, noting the path or the failure. Settle is built on WaitUntil, and WithModalDialog
 * polls by timer because the call that opens a dialog does not return while it is up.
 */
#include "PictureWriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

QImage PictureWriter::Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage PictureWriter::GrabWindow(QWidget& window)
{
    const QImage body = Grab(window);
    QFont font = window.font();
    font.setBold(true);
    const int barHeight = QFontMetrics(font).height() + 10;
    // One pixel of frame at the left, right and bottom: a body of 800x600 under a bar of 26 gives
    // 802x627.
    QImage image(body.width() + 2, body.height() + barHeight + 1, QImage::Format_RGB32);
    image.fill(QColor(70, 72, 80));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 0, body.width() - 10, barHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawImage(1, barHeight, body);
    return image;
}

QImage PictureWriter::GrabWithWindowsOnTop(QWidget& widget, const std::vector<QWidget*>& windows)
{
    QImage image = GrabWindow(widget);
    // Undoes GrabWindow's sum to get the bar height back, which needs a grab of the widget's own
    // size, as with a device pixel ratio of 1.
    const int barHeight = image.height() - widget.height() - 1;
    QPainter painter(&image);
    // The screen position of the image's top left corner; subtracting it turns screen positions
    // into image positions.
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0)) - QPoint(1, barHeight);
    for (QWidget* window : windows) {
        if (window == nullptr || !window->isVisible())
            continue;
        const QImage top = GrabWindow(*window);
        const int topBar = top.height() - window->height() - 1;
        painter.drawImage(window->mapToGlobal(QPoint(0, 0)) - origin - QPoint(1, topBar), top);
    }
    return image;
}

bool PictureWriter::Save(QWidget& widget, const QString& name)
{
    return Save(widget.isWindow() ? GrabWindow(widget) : Grab(widget), name);
}

bool PictureWriter::Save(const QImage& image, const QString& name)
{
    QImage picture = image;
    if (picture.width() > m_maxWidth)
        picture = picture.scaledToWidth(m_maxWidth, Qt::SmoothTransformation);
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    QImageWriter writer(path, "png");
    // Quality 0 is the PNG writer's strongest compression.
    writer.setQuality(0);
    if (picture.isNull() || !writer.write(picture)) {
        std::fprintf(stderr, "crv-screenshots: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        // Stays set, so a failure still shows at the end when a caller drops this result.
        m_failed = true;
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    m_written.push_back(path);
    return true;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // done() is asked before the clock, so a condition that already holds succeeds without
        // running any events.
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    WaitUntil([&timer, ms] { return timer.elapsed() >= ms; }, ms + 1000);
    QApplication::sendPostedEvents();
}

bool WithModalDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& act, int timeoutMs)
{
    bool seen = false;
    QTimer poll;
    QElapsedTimer elapsed;
    elapsed.start();
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) {
            if (elapsed.elapsed() > timeoutMs)
                poll.stop();
            return;
        }
        // Stopped before Settle, whose event loop would let the timer fire again and act on the
        // dialog twice.
        poll.stop();
        seen = true;
        Settle();
        act(*dialog);
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}
