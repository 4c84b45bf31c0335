#pragma once

#include <chrono>
#include <functional>

// How one try to take a file's lock ended.
enum class LockTry { Taken, Busy, Failed };

// Tries to take a lock until it is taken, fails for another reason than another holder, or
// `patience` has run out; true when it was taken. The same waiting on every platform.
bool PollForLock(std::chrono::milliseconds patience, const std::function<LockTry()>& attempt);
