#pragma once

#include <QIcon>

// The window's icon: the program's icon (a red tick, a teacher's mark) in the sizes of a
// window's frame and task bar, made from the same drawing as the desktop's.
QIcon ProgramIcon();
