#include "hashing/crc32.h"

#include "hashing/crc32_kernels.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define CRUMBLEWICK_CRC32_CLMUL 1
#include <immintrin.h>
#endif

static const uint32_t kPolynomial = 0x04C11DB7u;

static uint32_t reverseBits(uint32_t value, int width) {
    uint32_t result = 0;
    for (int bit = 0; bit < width; ++bit) {
        result = (result << 1) | (value & 1u);
        value >>= 1;
    }
    return result;
}

void buildCrcTable(uint32_t table[256]) {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t reg = reverseBits(i, 8) << 24;
        for (int step = 0; step < 8; ++step) {
            const bool topBitSet = (reg & 0x80000000u) != 0;
            reg <<= 1;
            if (topBitSet) {
                reg ^= kPolynomial;
            }
        }
        table[i] = reverseBits(reg, 32);
    }
}

// sliceTable[k][b] is the register contribution of byte b followed by k zero bytes,
// so eight bytes can be folded in with eight independent lookups.
struct SlicingTables {
    uint32_t sliceTable[8][256];

    SlicingTables() {
        buildCrcTable(sliceTable[0]);
        for (int k = 1; k < 8; ++k) {
            for (int b = 0; b < 256; ++b) {
                const uint32_t prev = sliceTable[k - 1][b];
                sliceTable[k][b] = (prev >> 8) ^ sliceTable[0][prev & 0xFF];
            }
        }
    }
};

// Function-local static: built on first use, thread-safe, and immune to static
// initialisation order if some other global hashes during start-up.
static const SlicingTables& slicingTables() {
    static const SlicingTables tables;
    return tables;
}

// Assembled byte by byte so the result does not depend on host byte order;
// compilers turn this into a single load on little-endian targets.
static inline uint32_t loadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t updateCrc32Slicing(uint32_t crcRegister, const uint8_t* data, size_t length) {
    const uint32_t(&t)[8][256] = slicingTables().sliceTable;
    uint32_t crc = crcRegister;
    while (length >= 8) {
        const uint32_t low = loadLe32(data) ^ crc;
        const uint32_t high = loadLe32(data + 4);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^
              t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
        data += 8;
        length -= 8;
    }
    while (length > 0) {
        crc = (crc >> 8) ^ t[0][(crc ^ *data) & 0xFF];
        ++data;
        --length;
    }
    return crc;
}

#ifdef CRUMBLEWICK_CRC32_CLMUL

// Below this the set-up and final reduction of the folding kernel cost more than
// slicing-by-8 saves; it also guarantees 64 aligned bytes after the head.
static const size_t kMinClmulLength = 128;

#define CRC32_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

// Windows may enter 32-bit code with a 4-byte aligned stack; realign so that any
// SSE spills stay legal.
#if defined(__i386__)
#define CRC32_CLMUL_ENTRY CRC32_CLMUL_TARGET __attribute__((force_align_arg_pointer))
#else
#define CRC32_CLMUL_ENTRY CRC32_CLMUL_TARGET
#endif

CRC32_CLMUL_TARGET static inline __m128i foldInto(__m128i acc, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(acc, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(acc, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

CRC32_CLMUL_TARGET static inline __m128i load128(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Needs length >= 64 and a multiple of 16.
//
// Folding constants for the bit-reflected polynomial, each the reflected value of
// x^n mod P shifted left by one: k1 n=4*128+32, k2 n=4*128-32 (fold by 4 x 128 bits),
// k3 n=128+32, k4 n=128-32 (fold by 128 bits), k5 n=64 (final 64 -> 32 fold).
// mu is floor(x^64 / P) and poly is P itself, both reflected, for Barrett reduction.
CRC32_CLMUL_ENTRY static uint32_t foldBlocks(uint32_t crc, const uint8_t* data, size_t length) {
    const __m128i k1k2 = _mm_set_epi64x(0x1C6E41596LL, 0x154442BD4LL);
    const __m128i k3k4 = _mm_set_epi64x(0x0CCAA009ELL, 0x1751997D0LL);
    const __m128i k5 = _mm_set_epi64x(0, 0x163CD6124LL);
    const __m128i muPoly = _mm_set_epi64x(0x1F7011641LL, 0x1DB710641LL);
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x0 = _mm_xor_si128(load128(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = load128(data + 16);
    __m128i x2 = load128(data + 32);
    __m128i x3 = load128(data + 48);
    data += 64;
    length -= 64;

    // Four independent lanes keep the multiplier busy despite its latency.
    while (length >= 64) {
        x0 = foldInto(x0, k1k2, load128(data));
        x1 = foldInto(x1, k1k2, load128(data + 16));
        x2 = foldInto(x2, k1k2, load128(data + 32));
        x3 = foldInto(x3, k1k2, load128(data + 48));
        data += 64;
        length -= 64;
    }

    x0 = foldInto(x0, k3k4, x1);
    x0 = foldInto(x0, k3k4, x2);
    x0 = foldInto(x0, k3k4, x3);
    while (length >= 16) {
        x0 = foldInto(x0, k3k4, load128(data));
        data += 16;
        length -= 16;
    }

    // 128 -> 64 bits, appending the 32 zero bits the CRC definition implies.
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 8), _mm_clmulepi64_si128(x0, k3k4, 0x10));
    // 64 -> 32 bits.
    x0 = _mm_xor_si128(_mm_srli_si128(x0, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x0, mask32), k5, 0x00));
    // Barrett reduction of the remaining 64-bit value to the 32-bit remainder.
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x0, mask32), muPoly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), muPoly, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x0, t), 1));
}

bool clmulAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return available;
}

uint32_t updateCrc32Clmul(uint32_t crcRegister, const uint8_t* data, size_t length) {
    if (length < kMinClmulLength) {
        return updateCrc32Slicing(crcRegister, data, length);
    }
    const size_t head = static_cast<size_t>(-reinterpret_cast<uintptr_t>(data)) & 15u;
    uint32_t crc = updateCrc32Slicing(crcRegister, data, head);
    data += head;
    length -= head;
    const size_t body = length & ~static_cast<size_t>(15);
    crc = foldBlocks(crc, data, body);
    return updateCrc32Slicing(crc, data + body, length - body);
}

#else

bool clmulAvailable() {
    return false;
}

uint32_t updateCrc32Clmul(uint32_t crcRegister, const uint8_t* data, size_t length) {
    return updateCrc32Slicing(crcRegister, data, length);
}

#endif

using Crc32Kernel = uint32_t (*)(uint32_t, const uint8_t*, size_t);

uint32_t updateCrc32(uint32_t crcRegister, const uint8_t* data, size_t length) {
    static const Crc32Kernel kernel = clmulAvailable() ? updateCrc32Clmul : updateCrc32Slicing;
    return kernel(crcRegister, data, length);
}
