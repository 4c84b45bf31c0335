/*
 * Stores lines as one joined text plus the offset at which each ends. Adding goes through
 * push_back, which extends both buffers together, and reading cuts a view out of the text between
 * two neighbouring ends. Such views last only until the text is changed or its storage moves.
 */
#include "host/TextLines.h"

#include <algorithm>
#include <stdexcept>

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        push_back(line);
    }
}

TextLines::TextLines(const std::vector<std::string>& lines) {
    size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size();
    }
    reserve(lines.size(), bytes);
    for (const std::string& line : lines) {
        push_back(line);
    }
}

void TextLines::push_back(std::string_view line) {
    // The ends are kept in 32 bits: four gigabytes of text is far beyond any listing.
    if (text_.size() + line.size() > UINT32_MAX) {
        throw std::length_error("TextLines: more than 4 GiB of text");
    }
    text_.append(line);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
}

void TextLines::reserve(size_t lines, size_t bytes) {
    ends_.reserve(ends_.size() + lines);
    text_.reserve(text_.size() + bytes);
}

void TextLines::append(const TextLines& other) {
    reserve(other.size(), other.bytes());
    for (const std::string_view line : other) {
        push_back(line);
    }
}

void TextLines::clear() {
    // What the lines held goes back: a listing closed keeps no room for the next.
    text_ = std::string();
    ends_ = std::vector<uint32_t>();
}

void TextLines::shrink_to_fit() {
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
}

std::string_view TextLines::operator[](size_t i) const {
    const uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

std::vector<std::string> TextLines::Copy() const {
    return std::vector<std::string>(begin(), end());
}

bool operator==(const TextLines& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
