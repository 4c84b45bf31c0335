#include "window/UtilityCommands.h"

// Placeholder bodies: replaced by the real handlers.
void calc_Click(Window&) {}  // starts the calculator
void pai_Click(Window&) {}   // starts the paint program
void avt_Click(Window&) {}   // the author box
void wih_Click(Window&) {}   // ends the program
