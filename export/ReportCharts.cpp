/*
 * Draws the two bar charts of a test as SVG text, to be placed straight into a page. Each public
 * function turns one test's figures into a list of Bar values, and BarChart lays them out and
 * writes the markup; nothing is kept between calls. Titles, labels and figures are inserted
 * unescaped, so they must hold no characters special to markup.
 */
#include "export/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

struct Bar {
    double value;       // the bar's height as a share of the tallest possible
    std::string label;  // under the bar
    std::string text;   // over the bar: the figure
    // A view, not a copy: the callers here pass string literals, which outlive the chart.
    std::string_view colour;
};

// Rounds to the nearest whole number, halves away from zero: 66.7 gives "67".
std::string Number(double value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

// A bar chart `width` wide; the bars' area is 120 units tall, with room for the figures
// above it and the labels below.
std::string BarChart(const std::vector<Bar>& bars, int width, std::string_view title,
                     std::string_view cssClass) {
    constexpr int kTop = 22;
    constexpr int kHeight = 120;
    constexpr int kBottom = kTop + kHeight;
    // The list must not be empty, as its size is the divisor. Five bars in 260 units give slots of
    // 52 and bars of 31.
    const int slot = width / static_cast<int>(bars.size());
    const int barWidth = slot * 3 / 5;
    std::string svg = "<svg class=\"" + std::string(cssClass) + "\" role=\"img\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(kBottom + 22) + "\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(kBottom + 22) +
                      "\"><title>" + std::string(title) + "</title>";
    svg += "<line x1=\"0\" y1=\"" + Number(kBottom) + "\" x2=\"" + std::to_string(width) +
           "\" y2=\"" + Number(kBottom) + "\" stroke=\"#555\" stroke-width=\"1\"/>";
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const int left = static_cast<int>(i) * slot + (slot - barWidth) / 2;
        const int centre = static_cast<int>(i) * slot + slot / 2;
        // The clamp keeps a bar inside its area. SVG's y grows downwards, so a value of 0.75 gives
        // a height of 90 and a top at 142 - 90 = 52, with the figure's baseline at 46.
        const double height = std::clamp(bar.value, 0.0, 1.0) * kHeight;
        const double top = kBottom - height;
        svg += "<rect x=\"" + std::to_string(left) + "\" y=\"" + Number(top) + "\" width=\"" +
               std::to_string(barWidth) + "\" height=\"" + Number(height) + "\" fill=\"" +
               std::string(bar.colour) + "\"/>";
        svg += "<text class=\"figure\" x=\"" + std::to_string(centre) + "\" y=\"" +
               Number(top - 6) + "\" text-anchor=\"middle\">" + bar.text + "</text>";
        svg += "<text class=\"label\" x=\"" + std::to_string(centre) + "\" y=\"" +
               Number(kBottom + 16) + "\" text-anchor=\"middle\">" + bar.label + "</text>";
    }
    svg += "</svg>";
    return svg;
}

}  // namespace

std::string MarksChart(const TestReport& test) {
    // From red for a 1 to green for a 5.
    constexpr std::string_view kColours[] = {"",        "#c0392b", "#e67e22",
                                             "#f1c40f", "#7cb342", "#2e7d32"};
    // The tallest bar stands for the commonest mark; the element at index 0 is no mark and is
    // passed over. At least 1, so that a test without marks gives five empty bars and no division
    // by zero.
    const int most = std::max(1, *std::max_element(test.marks.begin() + 1, test.marks.end()));
    std::vector<Bar> bars;
    for (int mark = 1; mark <= 5; ++mark) {
        const int count = test.marks[static_cast<size_t>(mark)];
        bars.push_back({static_cast<double>(count) / most, std::to_string(mark),
                        std::to_string(count), kColours[mark]});
    }
    return BarChart(bars, 260, "Сколько учеников получили каждую оценку", "chart marks");
}

std::string ShareRightChart(const TestReport& test) {
    std::vector<Bar> bars;
    for (size_t q = 0; q < kReportQuestions; ++q) {
        const double share = test.questions[q].shareRight;
        // A share of exactly 0.5 gets the second colour. The figure is a whole per cent: 0.375 is
        // written as "38%".
        bars.push_back({share, std::to_string(q + 1), Number(share * 100) + "%",
                        share < 0.5 ? "#d9822b" : "#3c78b4"});
    }
    return BarChart(bars, 400, "Доля верных ответов на каждый вопрос", "chart share");
}
