/*
 * Scrambles and unscrambles short texts with one byte-wise XOR. Because that XOR is its own
 * inverse, both entry points run the same applyKey. The file also holds the scrambled texts and
 * the plain home-page address.
 */
#include "app/unscramble_text.h"

namespace {

void applyKey(const char* in, char* out, size_t size) {
    if (size == 0) {
        return;
    }
    size_t i = 0;
    // Stops at the input's first zero byte, or when only the terminator's byte is left in out; a
    // size of 1 yields an empty text.
    for (; in[i] != '\0' && i + 1 < size; ++i) {
        // The key falls by one per byte and wraps within a byte: i = 0 gives 0xA7 and i = 0xA8
        // gives 0xFF. Combined with the constant, byte 0 is XORed with 0xFB and byte 1 with 0xFA.
        const unsigned char key = static_cast<unsigned char>(SCRAMBLE_START_KEY - i);
        out[i] = static_cast<char>(static_cast<unsigned char>(in[i]) ^ key ^ SCRAMBLE_CONSTANT);
    }
    out[i] = '\0';
}

}  // namespace

void unscrambleText(const char* scrambled, char* out, size_t size) {
    applyKey(scrambled, out, size);
}

void scrambleText(const char* plain, char* out, size_t size) {
    applyKey(plain, out, size);
}

// Made with scrambleText; the tests read them back.
const char SCRAMBLED_ABOUT_TEXT[] =
    "\xB8\x88\x8C\x95\x9D\x92\x98\x8B\xAA\xA1\xAA\xE0\xB1\xF6\xEB\xF5"
    "\xE5\xFA\xC3\x85\x8B\xFB\xE1\xEC\x80\x9A\x90\xE1\xF7\xB7\xBB\xB0"
    "\xFB\x99\x8B\x9B\xEC\xEC\xFD\xB3\x45\x02\x47\x49\x4B\x43\x56";  // Crumblewick v0.1.0\nMD5,
                                                                     // SHA1 and CRC32 of files
const char SCRAMBLED_ABOUT_LINK[] =
    "\x93\x8E\x8D\x88\x8C\xC4\xD2\xD3\xA0\xB0\xB4\xAD\xA5\xAA\xA0\xB3"
    "\xA2\xA9\xA2\xE6\xAE\xBE\xBD\xE3";  // https://crumblewick.app/
const char SCRAMBLED_STATUS_LINK_CAPTION[] =
    "\x98\x88\x8C\x95\x9D\x92\x98\x8B\xAA\xA1\xAA\xEE\xA6\xB6\xB5";  // crumblewick.app
const char SCRAMBLED_STATUS_LINK[] =
    "\x93\x8E\x8D\x88\x8C\xC4\xD2\xD3\xA0\xB0\xB4\xAD\xA5\xAA\xA0\xB3"
    "\xA2\xA9\xA2\xE6\xAE\xBE\xBD\xE3";  // https://crumblewick.app/

// Kept as plain text, unlike the scrambled arrays above.
const char HOME_PAGE_ADDRESS[] = "https://crumblewick.app/";
