#pragma once

struct Window;

// The Load of Form1: the ten question pictures tested (the program ends when one is
// missing), the exam buttons put into their starting state, then the first student signed
// in, or, without an answer key, the exam locked until a test is created.
void Form1_Load(Window& window);
