// crv_icon_pngs DIR SIZE...: draws Corvane's icon into DIR/SIZExSIZE/apps/corvane.png for
// each size and writes it as DIR/scalable/apps/corvane.svg, as the desktop's icon theme
// expects them. Run at build time.
#include "shell/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: crv_icon_pngs DIR SIZE...\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString scalable = root + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QStringLiteral("/corvane.svg"));
    const QByteArray document = crv::AppIconSvg();
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(document) != document.size() || !svg.flush()) {
        std::fprintf(stderr, "crv_icon_pngs: cannot write %s\n", svg.fileName().toLocal8Bit().constData());
        return 1;
    }
    svg.close();
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "crv_icon_pngs: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            crv::PaintAppIcon(painter, QRectF(0, 0, size, size));
        }
        const QString path = folder + QStringLiteral("/corvane.png");
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "crv_icon_pngs: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
