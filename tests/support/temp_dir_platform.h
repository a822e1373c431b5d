#pragma once

#include <string>
#include <vector>

// What TempDir needs from the platform; temp_dir_win32.cpp or
// temp_dir_posix.cpp, as the build picks.
namespace tempdir {

extern const char kSeparator;
// The system's folder for temporary files, ending with a separator.
std::string tempBase();
bool makeDir(const std::string& path);
bool removeDir(const std::string& path);
// Removes a file or link (never what a link points to); false for a folder.
bool removeFile(const std::string& path);
int processId();
// Every entry's name, "." and ".." included.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace tempdir
