#pragma once

#include <QIcon>

// The window's icon: a red tick, a teacher's mark, on a transparent ground, 32 x 32.
QIcon ProgramIcon();
