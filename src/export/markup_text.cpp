/*
 * Escaping and cutting helpers for HTML and XML reports, plus small formatting helpers. htmlEscape
 * and xmlEscape walk narrow text one character at a time and share appendEntity for the four
 * markup characters. xmlEscape also checks UTF-8 sequences when the narrow text is UTF-8.
 * markupCutLength cuts the escaped result without splitting a character, entity or tag, and
 * htmlTextCut and xmlTextCut chain the escaping and the cut. fontWrap, colourText, xmlName and
 * gradientColour build pieces of the report's markup.
 */
#include "export/markup_text.h"

#include <cstdio>

#include "common/ansi_text.h"
#include "os/code_page.h"

namespace {

// The four characters both HTML and XML give meaning to; false for others.
bool appendEntity(unsigned char byte, std::string& out) {
    switch (byte) {
        case '<':
            out += "&lt;";
            return true;
        case '>':
            out += "&gt;";
            return true;
        case '"':
            out += "&quot;";
            return true;
        case '&':
            out += "&amp;";
            return true;
        default:
            return false;
    }
}

}  // namespace

void htmlEscape(const char* text, std::string& out) {
    const bool utf8 = narrowTextIsUtf8();
    while (*text != '\0') {
        const size_t length = ansiCharLength(text);
        const unsigned char byte = static_cast<unsigned char>(*text);
        // A double-byte character is copied whole, so a second byte that equals a markup character
        // is never escaped.
        if (length == 2) {
            out.append(text, 2);
        } else if (byte == '\n') {
            out += "<br>";
        } else if (byte == 0xB0 && !utf8) {
            out += "&deg;";
        } else if (!appendEntity(byte, out)) {
            out += static_cast<char>(byte);
        }
        text += length;
    }
}

namespace {

// Length of the well-formed UTF-8 sequence at `text`, or 0.
size_t utf8SequenceLength(const unsigned char* text) {
    const unsigned char lead = text[0];
    size_t length = 0;
    uint32_t minimum = 0;
    uint32_t value = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass
    // U+10FFFF, so both are refused here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, value = lead & 0x07u;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // A terminator fails this test because 0 & 0xC0 is 0, so the loop never reads past the end
        // of the string.
        if ((text[i] & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (text[i] & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // A longer form is refused here too. For example, E2 82 AC decodes to 0x20AC, which is at
    // least 0x800, giving 3; E0 80 80 decodes to 0, below 0x800, giving 0.
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

void xmlEscape(const char* text, std::string& out) {
    const bool utf8 = narrowTextIsUtf8();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != '\0') {
        const unsigned char byte = *p;
        size_t length = 1;
        if (utf8 && byte >= 0x80) {
            length = utf8SequenceLength(p);
            if (length == 0) {
                // Only the bad lead byte is replaced and skipped, so decoding starts again at the
                // next byte.
                out += '?';
                ++p;
                continue;
            }
            out.append(reinterpret_cast<const char*>(p), length);
        } else if (!utf8 && (length = ansiCharLength(reinterpret_cast<const char*>(p))) == 2) {
            out.append(reinterpret_cast<const char*>(p), 2);
        } else if (byte == '\n') {
            out += "&#10;";
        } else if (byte == '\r') {
            out += "&#13;";
        } else if (byte < 0x20 && byte != '\t') {
            out += '?';
        } else if (!appendEntity(byte, out)) {
            out += static_cast<char>(byte);
        }
        p += length;
    }
}

size_t markupCutLength(const std::string& markup, size_t maxBytes) {
    // The prefix is at most `maxBytes` long and does not end inside a double-byte character. When
    // the whole text fits, no entity or tag can be cut.
    size_t length = wholeCharPrefixLength(markup.c_str(), maxBytes);
    if (length == markup.size()) {
        return length;
    }
    // Entities and tags are ASCII below 0x40, which is never the second byte
    // of a double-byte character, so a byte-wise search back is safe.
    for (size_t at = length; at > 0; --at) {
        const char c = markup[at - 1];
        if (c == ';' || c == '>') {
            break;
        }
        if (c == '&' || c == '<') {
            length = at - 1;
            break;
        }
    }
    return length;
}

std::string htmlTextCut(const char* text, size_t maxBytes) {
    std::string value;
    htmlEscape(text, value);
    value.resize(markupCutLength(value, maxBytes));
    return value;
}

std::string xmlTextCut(const char* text, size_t maxBytes) {
    std::string value;
    xmlEscape(text, value);
    value.resize(markupCutLength(value, maxBytes));
    return value;
}

bool isPlainCharsetName(const char* name) {
    // An empty name is refused, so a meta element never names an empty charset.
    if (*name == '\0') {
        return false;
    }
    for (; *name != '\0'; ++name) {
        const char c = *name;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.' && c != ':') {
            return false;
        }
    }
    return true;
}

void fontWrap(const CellStyle& style, const std::string& text, std::string& out) {
    // A font tag is written only when there is a colour or a size of 1 or more; the closing tags
    // below mirror this order.
    const bool fontTag = style.textColour != kNoColour || style.fontSize >= 1;
    if (fontTag) {
        out += "<font";
        if (style.fontSize > 0) {
            out += " size=\"" + std::to_string(style.fontSize) + "\"";
        }
        if (style.textColour != kNoColour) {
            out += " color=\"#" + colourText(style.textColour) + "\"";
        }
        out += ">";
    }
    if (style.bold) {
        out += "<b>";
    }
    out += text;
    if (style.bold) {
        out += "</b>";
    }
    if (fontTag) {
        out += "</font>";
    }
}

std::string colourText(Colour colour) {
    char text[8];
    const uint32_t value = static_cast<uint32_t>(colour);
    // The low byte is printed first as red. For example, 0x0000FF gives "FF0000". Each byte is at
    // most 0xFF, so the six digits and the terminator fill the 8 bytes.
    std::snprintf(text, sizeof text, "%2.2X%2.2X%2.2X", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    return text;
}

std::string xmlName(const char* text) {
    constexpr size_t kMaxLength = 255;
    std::string name;
    while (*text != '\0') {
        const size_t length = ansiCharLength(text);
        // The length is checked before anything is added, so a double-byte character that would
        // pass 255 bytes is left out whole.
        if (name.size() + length > kMaxLength) {
            break;
        }
        if (length == 2) {
            name.append(text, 2);
        } else {
            char c = *text;
            if (c == ' ' || c == '\\' || c == '/') {
                c = '_';
            } else if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            name += c;
        }
        text += length;
    }
    return name;
}

Colour gradientColour(const Colour* palette, int paletteSize, int position, int columnCount) {
    // With one colour or one column there is nothing to spread, so palette[0] is returned; the
    // palette must hold at least one entry.
    if (paletteSize <= 1 || columnCount <= 1) {
        return palette[0];
    }
    const double t = static_cast<double>(position) / (columnCount - 1);
    // `k` picks the segment and is clamped so that palette[k + 1] exists when t is 1.
    int k = static_cast<int>((paletteSize - 1) * t);
    if (k > paletteSize - 2) {
        k = paletteSize - 2;
    }
    // `f` is the fraction within the segment. For example, with 3 colours, 5 columns and position
    // 3: t = 0.75, k = 1, and f = 0.5, so each channel lies halfway between palette[1] and
    // palette[2]. At position 4, k is clamped from 2 to 1 and f = 1, giving palette[2].
    const double f = (t - static_cast<double>(k) / (paletteSize - 1)) * (paletteSize - 1);
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double from = (static_cast<uint32_t>(palette[k]) >> shift) & 0xFF;
        const double to = (static_cast<uint32_t>(palette[k + 1]) >> shift) & 0xFF;
        // Each of the three channels is blended on its own and truncated toward zero.
        result |= static_cast<uint32_t>(static_cast<int>(from + (to - from) * f)) << shift;
    }
    return static_cast<Colour>(result);
}
