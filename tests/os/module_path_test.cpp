/*
 * Tests getModulePath, which writes the running program's path into a buffer and fails when the
 * path does not fit. Also tests pathExists, which is true for files and folders and false for
 * missing names.
 */
#include "os/module_path.h"
#include "os/path_exists.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

TEST(ModulePathTest, NamesTheRunningTestProgram) {
    char path[1024];
    ASSERT_TRUE(getModulePath(path, sizeof path));
    EXPECT_TRUE(pathExists(path));
    // The test program's path is expected to contain "os_tests".
    EXPECT_NE(std::string(path).find("os_tests"), std::string::npos) << path;
}

TEST(ModulePathTest, TooSmallBufferFails) {
    char path[4];
    // Four bytes cannot hold the path, and a size of zero must fail too.
    EXPECT_FALSE(getModulePath(path, sizeof path));
    EXPECT_FALSE(getModulePath(path, 0));
}

TEST(PathExistsTest, FilesAndFoldersCountMissingNamesDoNot) {
    TempDir dir;
    const std::string file = dir.writeFile("present.txt", "x");
    EXPECT_TRUE(pathExists(file.c_str()));
    EXPECT_TRUE(pathExists(dir.path("").c_str()));
    EXPECT_FALSE(pathExists(dir.path("absent.txt").c_str()));
}

}  // namespace
