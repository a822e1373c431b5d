#pragma once

#include <cstddef>
#include <cstdint>

// The individual CRC-32 kernels behind updateCrc32, exposed so that tests and
// benchmarks can run each one directly instead of only the one picked at run time.
// All of them return exactly what the byte-at-a-time table loop returns.

// Portable slicing-by-8; works everywhere.
uint32_t updateCrc32Slicing(uint32_t crcRegister, const uint8_t* data, size_t length);

// True when this build has the carry-less multiply kernel and the CPU supports it.
bool clmulAvailable();

// Carry-less multiply folding (x86 PCLMULQDQ + SSE4.1), with slicing-by-8 for short
// inputs and the unaligned head and tail. Only call it when clmulAvailable() is true;
// builds without the kernel fall back to slicing-by-8.
uint32_t updateCrc32Clmul(uint32_t crcRegister, const uint8_t* data, size_t length);
