#pragma once

#include <cstddef>

// A few texts are kept scrambled in the program file so that a plain search
// of the binary does not find them: byte i is stored XOR (start key - i) XOR a
// constant. unscrambleText undoes that; scrambleText, its inverse, makes them.
constexpr unsigned char SCRAMBLE_START_KEY = 0xA7;
constexpr unsigned char SCRAMBLE_CONSTANT = 0x5C;

// Writes the plain text of `scrambled` (up to its terminating zero) to `out`,
// cut to `size` - 1 bytes and always terminated when `size` > 0.
void unscrambleText(const char* scrambled, char* out, size_t size);
void scrambleText(const char* plain, char* out, size_t size);

// The four stored texts, scrambled: the About dialog's first line and link
// address, the status bar's link caption and link address.
extern const char SCRAMBLED_ABOUT_TEXT[];
extern const char SCRAMBLED_ABOUT_LINK[];
extern const char SCRAMBLED_STATUS_LINK_CAPTION[];
extern const char SCRAMBLED_STATUS_LINK[];

// The home page, opened by the home-page command.
extern const char HOME_PAGE_ADDRESS[];
