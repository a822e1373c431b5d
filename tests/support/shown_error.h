#pragma once

#include <cstdint>
#include <string>

// Catches what showError shows while it lives: the message box's text on
// Windows (this process's box is closed at once), the standard-error line
// elsewhere.
class ShownError {
public:
    ShownError();
    ~ShownError();
    ShownError(const ShownError&) = delete;
    ShownError& operator=(const ShownError&) = delete;

    std::string text();

private:
    uintptr_t timer = 0;  // Windows: the timer that closes the box
    bool taken = false;   // elsewhere: whether the captured text was read
};
