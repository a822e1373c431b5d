#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A folder of its own for one test, removed with everything in it, however it
// got there: a leftover would slow and confuse later runs (the Windows short
// names of similar folder names collide).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Full path of `name` inside the folder, with the platform's separator.
    std::string path(const std::string& name) const;
    // Writes `bytes` to `name` and returns the full path.
    std::string writeFile(const std::string& name, const std::string& bytes);
    // Creates the folder `name` and returns its full path.
    std::string makeDir(const std::string& name);
    // The names of the entries directly in the folder, sorted, without "."
    // and "..": what a write left behind.
    std::vector<std::string> entries() const;

private:
    std::string root;
};
