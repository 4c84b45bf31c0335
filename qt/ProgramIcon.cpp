#include "qt/ProgramIcon.h"

#include <QString>

QIcon ProgramIcon() {
    QIcon icon;
    // Given with their sizes, the pictures are read only when a size is asked for.
    for (const int size : {16, 32, 48}) {
        icon.addFile(QString(":/icons/%1/classroom-test.png").arg(size), QSize(size, size));
    }
    return icon;
}
