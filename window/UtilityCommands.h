#pragma once

struct Window;

void calc_Click(Window& window);  // starts the calculator
void pai_Click(Window& window);   // starts the paint program
void avt_Click(Window& window);   // the author box
void wih_Click(Window& window);   // ends the program
