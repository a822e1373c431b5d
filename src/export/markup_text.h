#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/colour.h"

// How one report cell is drawn in HTML.
struct CellStyle {
    Colour background = kNoColour;
    Colour textColour = kNoColour;
    int32_t fontSize = -1;  // below 1: none
    int32_t bold = 0;
};

// Appends `text` with the characters HTML gives meaning to escaped: < > " &
// as entities, a line feed as <br>, and a degree sign of a single-byte code
// page (byte 0xB0 standing alone) as &deg;. A 0xB0 byte inside a double-byte
// or UTF-8 character is part of that character and stays as it is.
void htmlEscape(const char* text, std::string& out);

// Appends `text` as XML character data. Markup characters become the same
// entities as in HTML; a line feed or carriage return becomes a character
// reference, so a parser reads the value back unchanged (HTML's "<br>" would
// be an unclosed element and "&deg;" an undefined entity). Control
// characters XML cannot hold, and bytes that are no UTF-8 where the text is
// declared UTF-8, become '?'.
void xmlEscape(const char* text, std::string& out);

// Length of the longest start of `markup` (escaped text, as the two
// functions above give) that is at most `maxBytes` long and cuts no
// character, no entity or character reference and no tag such as <br> in two.
size_t markupCutLength(const std::string& markup, size_t maxBytes);

// `text` escaped for HTML (XML) and cut by markupCutLength to `maxBytes`, for
// a value that must fit its line's buffer with the markup around it intact.
std::string htmlTextCut(const char* text, size_t maxBytes);
std::string xmlTextCut(const char* text, size_t maxBytes);

// True for a plain encoding name (letters, digits, '-', '_', '.', ':'), the
// only charset a report's meta element may name.
bool isPlainCharsetName(const char* name);

// Room for a value in a buffer of `bufferSize` bytes (terminator included)
// that already holds `used` bytes of markup; 0 when there is none.
inline size_t roomLeft(size_t bufferSize, size_t used) {
    return used + 1 < bufferSize ? bufferSize - 1 - used : 0;
}

// Appends `text` inside the font and bold tags that `style` asks for.
void fontWrap(const CellStyle& style, const std::string& text, std::string& out);

// Six upper-case hex digits RRGGBB.
std::string colourText(Colour colour);

// An XML element name made from a title: at most 255 bytes, spaces, slashes
// and backslashes replaced by '_', ASCII letters lowered. Double-byte
// characters are kept whole, their second bytes untouched.
std::string xmlName(const char* text);

// The colour at `position` of a gradient through `paletteSize` colours spread
// over positions 0 to `columnCount` - 1.
Colour gradientColour(const Colour* palette, int paletteSize, int position, int columnCount);
