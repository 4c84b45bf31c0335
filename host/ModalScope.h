#pragma once

// Keeps a host's count of open boxes while a box is open, also when it is left by an
// exception: events that arrive meanwhile are dropped while the count is above zero.
class ModalScope {
  public:
    explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
    ~ModalScope() { --depth_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    int& depth_;
};
