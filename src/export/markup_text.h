#pragma once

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
