// make-icon: draws our SVG icon into a square PNG of the given size, for the icon theme folders
// the desktop reads (48, 128, 256 pixels beside the scalable picture).
#include "core/SafeFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sizeOk = false;
    // Exactly three arguments are required besides the program name, and SIZE must parse as an
    // integer from 16 to 1024, so "abc" and "2048" both print the usage text and return 2.
    const int size = args.size() == 4 ? args.at(2).toInt(&sizeOk) : 0;
    if (!sizeOk || size < 16 || size > 1024) {
        std::fprintf(stderr, "Usage: make-icon PICTURE.svg SIZE OUTPUT.png (SIZE 16 to 1024)\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "make-icon: cannot read the picture %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // The image is cleared to transparent first, so whatever the SVG does not paint stays
    // transparent in the PNG. The picture is scaled to the full square.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();

    // The PNG is encoded in memory first and then written in one call through SafeFile::write, so
    // an encoding failure writes nothing. The result converts to bool, and its error field carries
    // the reason.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "make-icon: cannot encode the PNG picture\n");
        return 1;
    }
    const SafeFile::Result written = SafeFile::write(args.at(3), png);
    if (!written) {
        std::fprintf(stderr, "make-icon: cannot write %s: %s\n", qPrintable(args.at(3)),
                     qPrintable(written.error));
        return 1;
    }
    return 0;
}
