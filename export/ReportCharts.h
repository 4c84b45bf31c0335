#pragma once

#include <string>

#include "export/ClassReport.h"

// The charts of the class report, each one <svg> element with its figures written on it as
// text, so that they read the same on paper in black and white.

// How many students got each mark from 1 to 5.
std::string MarksChart(const TestReport& test);

// The share of right answers of each question.
std::string ShareRightChart(const TestReport& test);
