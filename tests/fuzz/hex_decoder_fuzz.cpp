// The configuration file's byte-block decoder on arbitrary text: it must stay
// inside the block, leave the bytes beyond what it decoded alone, and read
// back exactly what the encoder wrote.
#include <cstdint>
#include <cstring>
#include <string>

#include "settings/hex_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t blockSize = data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    uint8_t block[64];
    std::memset(block, 0xA5, sizeof block);
    const size_t stored = decodeHexBlock(text.c_str(), block, blockSize);
    if (stored > blockSize) {
        __builtin_trap();
    }
    for (size_t i = stored; i < sizeof block; ++i) {
        if (block[i] != 0xA5) {
            __builtin_trap();
        }
    }

    char encoded[8193];
    const size_t written = encodeHexBlock(data, size, encoded, sizeof encoded);
    std::string back(written, '\0');
    if (decodeHexBlock(encoded, reinterpret_cast<uint8_t*>(&back[0]), written) != written ||
        std::memcmp(back.data(), data, written) != 0) {
        __builtin_trap();
    }
    return 0;
}
