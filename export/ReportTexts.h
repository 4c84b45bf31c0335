#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts that the rows of a class report point into: a text that many rows share (an answer,
// a computer, a mark) kept once under its number, and each student's name kept once for its
// row, so that the report of a long journal takes little memory.
using TextId = std::uint32_t;

class ReportTexts {
  public:
    ReportTexts();
    ReportTexts(const ReportTexts&) = delete;
    ReportTexts& operator=(const ReportTexts&) = delete;

    // The number of `text`, the same for the same text; 0 for the empty text.
    TextId Id(std::string_view text);
    std::string_view Text(TextId id) const { return texts_[id]; }
    // A copy of `text` that lasts as long as the texts do.
    std::string_view Keep(std::string_view text);

  private:
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, TextId> ids_;
    std::vector<std::unique_ptr<char[]>> pieces_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
};
