// A file past 4 GiB: sizes and progress must be 64-bit all the way through.
#include "hashing/hash_engine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

class LastProgressEngine : public HashEngine {
public:
    // Keeps only the last progress call, so the test can see the final 64-bit figures without
    // storing a million calls.
    void onProgress(const char*, uint64_t bytesDone, uint64_t fileSize) override {
        lastBytesDone = bytesDone;
        lastFileSize = fileSize;
        ++calls;
    }
    uint64_t lastBytesDone = 0;
    uint64_t lastFileSize = 0;
    uint64_t calls = 0;
};

TEST(HashEngineLargeFileTest, SparseFileOfFourGibibytesAndOneByte) {
    // 2^32 + 1 bytes, one byte past what a 32-bit size can hold.
    const uint64_t size = (uint64_t{1} << 32) + 1;
    TempDir dir;
    const std::string path = dir.path("sparse.bin");
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate makes a sparse file of zeros without writing its data.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);

    LastProgressEngine engine;
    FileItem item{};
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    EXPECT_EQ(hexOf(item.md5, 16), "f18c798ff5d450dfe4d3acdc12b621ff");
    EXPECT_EQ(hexOf(item.sha1, 20), "e7d747b75f76e0e41e83b75bce4642816136304f");
    EXPECT_EQ(item.crc32, 0x41d912ffu);
    EXPECT_EQ(engine.lastFileSize, size);
    EXPECT_EQ(engine.lastBytesDone, size);
    // One call per 4096-byte read with data, plus one for the read that finds the end: (size +
    // 4095) / 4096 = 1048577, plus 1.
    EXPECT_EQ(engine.calls, (size + 4095) / 4096 + 1);
}

}  // namespace
