#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes for tests: made-up file contents, a file's whole contents, and
// digests as text.

// Deterministic pseudo-random bytes (xorshift32 seeded from the size), so
// expected digests can be computed once by an independent tool.
std::string pseudoRandomBytes(size_t size);

// Every byte of a file, or the empty text when it cannot be read.
std::string readFileBytes(const std::string& path);

// Lowercase hex text of a byte array, for readable comparisons.
std::string hexOf(const uint8_t* bytes, size_t count);
