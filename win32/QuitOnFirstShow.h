#pragma once

// Ends the process right after the first top-level window of the thread (the program's
// window, or a box that comes before it) has been shown and painted, so that a benchmark can
// time a start from the outside. Installed only when CLASSROOM_TEST_BENCH_QUIT_ON_SHOW is set.
void QuitOnFirstShowWhenAsked();
