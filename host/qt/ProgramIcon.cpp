/*
 * Turns the program's icon drawing into a Qt icon; the image is cleared first, since a new QImage
 * holds uninitialised pixels and the loop sets only the marked ones.
 */
#include "host/qt/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "host/IconDrawing.h"

QIcon ProgramIcon() {
    const IconDrawing drawing = ProgramIconDrawing();
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor tick(drawing.red, drawing.green, drawing.blue);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            if (drawing.At(x, y)) {
                image.setPixelColor(x, y, tick);
            }
        }
    }
    return QIcon(QPixmap::fromImage(image));
}
