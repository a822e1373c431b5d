#include "os/version_resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

// The reader works on untrusted bytes: every cut-off or damaged copy of a
// valid library must give either no resource or well-formed texts, never a
// read outside the file (the sanitizers watch).
TEST(VersionResourcePosixTest, DamagedLibrariesAreReadSafely) {
    std::ifstream in("version_japanese.dll", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 1000u);
    TempDir dir;
    for (size_t length = 0; length < whole.size(); length += 61) {
        const std::string path = dir.writeFile("cut.dll", whole.substr(0, length));
        char fileVersion[64];
        char productVersion[64];
        if (readVersionStrings(path.c_str(), fileVersion, productVersion, 64)) {
            EXPECT_LT(std::string(fileVersion).size(), 64u);
        }
    }
    for (size_t at = 0; at < whole.size(); at += 7) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
        const std::string path = dir.writeFile("flipped.dll", damaged);
        char fileVersion[64];
        char productVersion[64];
        readVersionStrings(path.c_str(), fileVersion, productVersion, 64);
        EXPECT_LT(std::string(productVersion).size(), 64u);
    }
}

}  // namespace
