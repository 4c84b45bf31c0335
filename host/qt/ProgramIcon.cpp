#include "host/qt/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon ProgramIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Hard edges keep the icon to a few colours, as small icons of the desktop are.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(220, 0, 0), 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    const QPoint tick[] = {{5, 17}, {12, 25}, {27, 5}};
    painter.drawPolyline(tick, 3);
    painter.end();
    return QIcon(pixmap);
}
