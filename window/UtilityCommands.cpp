#include "window/UtilityCommands.h"

// Placeholder bodies: replaced by the real handlers.
void calc_Click(Window&) {}
void pai_Click(Window&) {}
void avt_Click(Window&) {}
void wih_Click(Window&) {}
