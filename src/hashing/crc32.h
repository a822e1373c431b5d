#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 as used by ISO-HDLC and IEEE 802.3: reflected, polynomial 0x04C11DB7,
// register preset to 0xFFFFFFFF and inverted at the end by the caller.

// Builds the reflected table bit by bit from the polynomial: each index with its
// low 8 bits reversed, shifted into the top byte, eight shift-and-XOR steps,
// then all 32 bits reversed.
void buildCrcTable(uint32_t table[256]);

// Advances a CRC register over `length` bytes. Gives exactly what the
// byte-at-a-time loop over the table gives, only faster.
uint32_t updateCrc32(uint32_t crcRegister, const uint8_t* data, size_t length);
