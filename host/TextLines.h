#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Lines of text kept end to end in one buffer, in the order added. A long listing costs its
// characters and four bytes a line, not a string of its own for each line.
class TextLines {
  public:
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextLines* lines, size_t index) : lines_(lines), index_(index) {}
        std::string_view operator*() const { return (*lines_)[index_]; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const const_iterator was = *this;
            ++*this;
            return was;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const const_iterator was = *this;
            --*this;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

      private:
        const TextLines* lines_ = nullptr;
        size_t index_ = 0;
    };
    using iterator = const_iterator;

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines);
    TextLines(const std::vector<std::string>& lines);  // NOLINT: a vector of lines is lines

    void push_back(std::string_view line);
    // Room for this many more lines of this many bytes in all, given at once.
    void reserve(size_t lines, size_t bytes);
    void append(const TextLines& other);
    void clear();
    // Gives back the room reserved beyond the lines held.
    void shrink_to_fit();

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // The bytes of all the lines together, without anything between them.
    size_t bytes() const { return text_.size(); }

    std::vector<std::string> Copy() const;

    friend bool operator==(const TextLines& a, const TextLines& b) {
        return a.ends_ == b.ends_ && a.text_ == b.text_;
    }
    friend bool operator==(const TextLines& a, const std::vector<std::string>& b);

  private:
    std::string text_;
    std::vector<uint32_t> ends_;  // where each line ends in text_
};
