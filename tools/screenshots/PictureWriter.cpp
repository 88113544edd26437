#include "PictureWriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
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

QImage PictureWriter::GrabWithWindowsOnTop(QWidget& widget, const std::vector<QWidget*>& windows)
{
    QImage image = Grab(widget);
    QPainter painter(&image);
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    for (QWidget* window : windows) {
        if (window == nullptr || !window->isVisible())
            continue;
        const QPoint at = window->mapToGlobal(QPoint(0, 0)) - origin;
        const QImage top = Grab(*window);
        painter.drawImage(at, top);
        painter.setPen(QColor(90, 90, 90));
        painter.drawRect(QRect(at, top.size()).adjusted(-1, -1, 0, 0));
    }
    return image;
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
