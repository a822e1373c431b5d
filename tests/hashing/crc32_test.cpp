/*
 * Tests the CRC-32 table builder and the three update kernels: slicing, carry-less multiply, and
 * the dispatching updateCrc32. Each is checked against a byte-at-a-time reference over
 * buildCrcTable, and the table against a bitwise derivation. Known values pin the reflected CRC-32
 * with initial and final inversion, for example 0xCBF43926 for "123456789". The clmul kernel is
 * skipped when clmulAvailable() is false.
 */
#include "hashing/crc32.h"
#include "hashing/crc32_kernels.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

// Table entries computed one bit at a time in the reflected domain: an
// independent derivation to check buildCrcTable against.
static uint32_t bitwiseReflectedEntry(uint32_t index) {
    uint32_t reg = index;
    for (int step = 0; step < 8; ++step) {
        // Each step shifts right and XORs in the reflected polynomial when a 1 bit falls out.
        // Index 128 reaches 1 after seven shifts and gives 0xEDB88320 on the eighth.
        reg = (reg & 1u) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return reg;
}

// The definition every kernel must reproduce exactly.
static uint32_t referenceUpdate(uint32_t reg, const uint8_t* data, size_t length) {
    // The table is built once, on the first call.
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        buildCrcTable(t.data());
        return t;
    }();
    for (size_t i = 0; i < length; ++i) {
        // Each byte indexes the table with the register's low byte XOR the data byte, then the
        // register shifts right 8 bits.
        reg = (reg >> 8) ^ table[(reg & 0xFF) ^ data[i]];
    }
    return reg;
}

static uint32_t crcOfText(const char* text) {
    // The register starts at all ones and the result is inverted, so the empty text gives
    // ~0xFFFFFFFF = 0.
    return ~updateCrc32(0xFFFFFFFFu, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// Deterministic filler so failures reproduce.
static std::vector<uint8_t> fillerBytes(size_t count) {
    const std::string bytes = pseudoRandomBytes(count);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

using Crc32Kernel = uint32_t (*)(uint32_t, const uint8_t*, size_t);

struct KernelCase {
    const char* name;
    Crc32Kernel kernel;
    // A true needsClmul skips the kernel on CPUs without carry-less multiply support.
    bool needsClmul;
};

static const KernelCase kKernels[] = {
    {"slicing", updateCrc32Slicing, false},
    {"clmul", updateCrc32Clmul, true},
    {"dispatch", updateCrc32, false},
};

static std::vector<size_t> interestingLengths() {
    std::vector<size_t> lengths;
    // Every length from 0 to 300 covers the short-input paths and every tail remainder. The sizes
    // around 4096 and one long odd length are added below.
    for (size_t n = 0; n <= 300; ++n) {
        lengths.push_back(n);
    }
    for (size_t n : {4095, 4096, 4097, 65536 + 13}) {
        lengths.push_back(n);
    }
    return lengths;
}

TEST(Crc32Table, KnownEntries) {
    uint32_t table[256];
    buildCrcTable(table);
    EXPECT_EQ(table[0], 0x00000000u);
    EXPECT_EQ(table[1], 0x77073096u);
    EXPECT_EQ(table[128], 0xEDB88320u);
    EXPECT_EQ(table[255], 0x2D02EF8Du);
}

TEST(Crc32Table, EveryEntryMatchesBitwiseDefinition) {
    uint32_t table[256];
    buildCrcTable(table);
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(table[i], bitwiseReflectedEntry(i)) << "entry " << i;
    }
}

TEST(Crc32Value, CheckString) {
    EXPECT_EQ(crcOfText("123456789"), 0xCBF43926u);
}

TEST(Crc32Value, IsNotAnotherVariant) {
    // Values other CRC-32 flavours give for "123456789": the non-reflected form,
    // the non-reflected form without final inversion, no final inversion, and the
    // Castagnoli polynomial.
    const uint32_t value = crcOfText("123456789");
    for (uint32_t wrong : {0xFC891918u, 0x0376E6E7u, 0x340BC6D9u, 0xE3069283u}) {
        EXPECT_NE(value, wrong);
    }
}

TEST(Crc32Value, KnownStrings) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"abc", 0x352441C2u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crcOfText(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Crc32Kernels, EmptyInputLeavesRegisterAlone) {
    const uint8_t byte = 0x5A;
    for (const KernelCase& k : kKernels) {
        if (k.needsClmul && !clmulAvailable()) {
            continue;
        }
        for (uint32_t reg : {0x00000000u, 0xFFFFFFFFu, 0x12345678u}) {
            EXPECT_EQ(k.kernel(reg, &byte, 0), reg) << k.name;
            // A zero length must return the register unchanged, even when the data pointer is
            // null.
            EXPECT_EQ(k.kernel(reg, nullptr, 0), reg) << k.name;
        }
    }
}

TEST(Crc32Kernels, MatchReferenceOverLengthsAndOffsets) {
    if (!clmulAvailable()) {
        std::printf("note: CPU lacks PCLMULQDQ/SSE4.1, clmul kernel not exercised\n");
    }
    const std::vector<size_t> lengths = interestingLengths();
    // Sized so the longest length still fits at offset 15.
    const std::vector<uint8_t> buffer = fillerBytes(65536 + 13 + 16);
    for (const KernelCase& k : kKernels) {
        if (k.needsClmul && !clmulAvailable()) {
            continue;
        }
        for (size_t offset = 0; offset < 16; ++offset) {
            for (size_t length : lengths) {
                const uint8_t* data = buffer.data() + offset;
                // Vary the starting register too, so a kernel that ignores it fails.
                const uint32_t start = static_cast<uint32_t>(0xFFFFFFFFu - length * 2654435761u);
                const uint32_t expected = referenceUpdate(start, data, length);
                ASSERT_EQ(k.kernel(start, data, length), expected)
                    << k.name << " offset " << offset << " length " << length;
            }
        }
    }
}

TEST(Crc32Kernels, IncrementalUpdatesEqualOneShot) {
    const std::vector<uint8_t> buffer = fillerBytes(10000);
    const uint32_t oneShot = referenceUpdate(0xFFFFFFFFu, buffer.data(), buffer.size());
    // Piece sizes cycle through awkward values, so splits land at every alignment
    // and on both sides of the short-input threshold.
    const size_t pieceSizes[] = {1, 7, 0, 130, 15, 4096, 64, 3, 200, 127, 128, 999};
    for (const KernelCase& k : kKernels) {
        if (k.needsClmul && !clmulAvailable()) {
            continue;
        }
        uint32_t reg = 0xFFFFFFFFu;
        size_t pos = 0;
        size_t piece = 0;
        while (pos < buffer.size()) {
            size_t size = pieceSizes[piece++ % (sizeof(pieceSizes) / sizeof(pieceSizes[0]))];
            // The last piece is clipped to the bytes that remain, so pos lands exactly on the
            // buffer size.
            if (size > buffer.size() - pos) {
                size = buffer.size() - pos;
            }
            reg = k.kernel(reg, buffer.data() + pos, size);
            pos += size;
        }
        EXPECT_EQ(reg, oneShot) << k.name;
    }
}
