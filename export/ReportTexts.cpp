/*
 * Numbers shared texts and copies names into large pieces. The keys of ids_ are views of the
 * strings in texts_, a deque, because growth at its end leaves existing strings in place.
 */
#include "export/ReportTexts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kPieceBytes = 1 << 16;

}  // namespace

ReportTexts::ReportTexts() {
    // The empty text must come first to get number 0.
    texts_.emplace_back();
    ids_.emplace(texts_.back(), 0);
}

TextId ReportTexts::Id(std::string_view text) {
    const auto found = ids_.find(text);
    if (found != ids_.end()) {
        return found->second;
    }
    const auto id = static_cast<TextId>(texts_.size());
    texts_.emplace_back(text);
    ids_.emplace(texts_.back(), id);
    return id;
}

std::string_view ReportTexts::Keep(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The rest of the old piece stays unused; a text above kPieceBytes gets a piece of its own
    // size.
    if (text.size() > left_) {
        left_ = std::max(kPieceBytes, text.size());
        pieces_.push_back(std::make_unique<char[]>(left_));
        free_ = pieces_.back().get();
    }
    std::memcpy(free_, text.data(), text.size());
    const std::string_view kept(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return kept;
}
