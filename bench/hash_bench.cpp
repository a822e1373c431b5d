// Hashes one file the way the program does and reports how long it took.
//
//   hash_bench FILE              prints "FILE  crc32  md5  sha1" (the layout rhash
//                                uses) and the elapsed wall time on stderr
//   hash_bench --crc-only FILE   CRC-32 alone in 4096-byte blocks, dispatched
//                                kernel beside slicing-by-8, as MB/s on stderr
//   hash_bench --md5-only FILE   the engine's own reads and MD5 with nothing
//                                else: the most a pass can do while MD5,
//                                which cannot be split, runs on one thread

#include "hashing/crc32.h"
#include "hashing/crc32_kernels.h"
#include "hashing/file_item.h"
#include "hashing/hash_engine.h"
#include "os/crypto_service.h"
#include "os/input_file.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using Clock = std::chrono::steady_clock;
using Crc32Kernel = uint32_t (*)(uint32_t, const uint8_t*, size_t);

static const size_t kBlockSize = 4096;
// File data is read in chunks this large outside the timed region, so only the
// CRC work is measured, with one clock reading per chunk.
static const size_t kChunkSize = 1 << 20;

static double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

static void printHex(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::printf("%02x", bytes[i]);
    }
}

static int hashWithEngine(const char* path) {
    HashEngine engine;
    FileItem item{};
    const int32_t stop = 0;
    const Clock::time_point start = Clock::now();
    engine.hashFile(path, stop, item);
    const double elapsed = secondsSince(start);
    if (item.md5Ok == 0 || item.sha1Ok == 0) {
        std::fprintf(stderr, "hash_bench: could not hash %s\n", path);
        return 1;
    }
    std::printf("%s  %08x  ", path, item.crc32);
    printHex(item.md5, sizeof(item.md5));
    std::printf("  ");
    printHex(item.sha1, sizeof(item.sha1));
    std::printf("\n");
    std::fprintf(stderr, "elapsed %.6f s\n", elapsed);
    return 0;
}

struct CrcTiming {
    uint32_t crc;
    double seconds;
};

// Runs `kernel` over `data` in 4096-byte blocks, the same granularity the engine uses.
static void crcChunk(Crc32Kernel kernel, const std::vector<uint8_t>& data, size_t length,
                     CrcTiming& timing) {
    const Clock::time_point start = Clock::now();
    uint32_t crc = timing.crc;
    for (size_t pos = 0; pos < length; pos += kBlockSize) {
        const size_t block = length - pos < kBlockSize ? length - pos : kBlockSize;
        crc = kernel(crc, data.data() + pos, block);
    }
    timing.seconds += secondsSince(start);
    timing.crc = crc;
}

static int crcOnly(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "hash_bench: cannot open %s\n", path);
        return 1;
    }
    std::vector<uint8_t> chunk(kChunkSize);
    // Build the tables and pick the kernel before anything is timed.
    updateCrc32(0, chunk.data(), kBlockSize);
    updateCrc32Slicing(0, chunk.data(), kBlockSize);
    CrcTiming dispatched{0xFFFFFFFFu, 0.0};
    CrcTiming slicing{0xFFFFFFFFu, 0.0};
    uint64_t total = 0;
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) {
            break;
        }
        crcChunk(updateCrc32, chunk, got, dispatched);
        crcChunk(updateCrc32Slicing, chunk, got, slicing);
        total += got;
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        std::fprintf(stderr, "hash_bench: read error on %s\n", path);
        return 1;
    }
    if (dispatched.crc != slicing.crc) {
        std::fprintf(stderr, "hash_bench: CRC kernels disagree (%08x vs %08x)\n", ~dispatched.crc,
                     ~slicing.crc);
        return 1;
    }
    std::printf("%s  %08x\n", path, ~dispatched.crc);
    const double megabytes = static_cast<double>(total) / 1e6;
    const char* kernelName = clmulAvailable() ? "clmul" : "slicing-by-8";
    std::fprintf(stderr, "crc32 %s: %.0f MB/s\n", kernelName,
                 dispatched.seconds > 0 ? megabytes / dispatched.seconds : 0.0);
    std::fprintf(stderr, "crc32 slicing-by-8: %.0f MB/s\n",
                 slicing.seconds > 0 ? megabytes / slicing.seconds : 0.0);
    return 0;
}

static int md5Only(const char* path) {
    CryptoService& crypto = platformCryptoService();
    InputFileSource& files = platformInputFiles();
    CryptContext context = 0;
    InputFile file;
    if (crypto.acquireContext(context) != 0 || !files.open(file, path)) {
        std::fprintf(stderr, "hash_bench: cannot hash %s\n", path);
        return 1;
    }
    const HashObject md5 = crypto.createHash(context, HashAlgorithm::md5);
    const Clock::time_point start = Clock::now();
    bool ok = md5 != 0;
    for (;;) {
        const uint8_t* block = nullptr;
        uint32_t length = 0;
        if (!files.readBlock(file, HashEngine::kBlockSize, block, length)) {
            ok = false;
            break;
        }
        if (length == 0) {
            break;
        }
        ok = crypto.hashData(md5, block, length) && ok;
    }
    uint8_t digest[kMd5Length];
    ok = ok && crypto.getHashValue(md5, digest, kMd5Length);
    const double elapsed = secondsSince(start);
    crypto.destroyHash(md5);
    crypto.releaseContext(context);
    if (!ok) {
        std::fprintf(stderr, "hash_bench: could not hash %s\n", path);
        return 1;
    }
    std::printf("%s  ", path);
    printHex(digest, sizeof digest);
    std::printf("\n");
    std::fprintf(stderr, "elapsed %.6f s\n", elapsed);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--crc-only") == 0) {
        return crcOnly(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--md5-only") == 0) {
        return md5Only(argv[2]);
    }
    if (argc == 2 && argv[1][0] != '-') {
        return hashWithEngine(argv[1]);
    }
    std::fprintf(stderr, "usage: hash_bench [--crc-only | --md5-only] FILE\n");
    return 2;
}
