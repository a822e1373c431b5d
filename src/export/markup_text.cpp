#include "export/markup_text.h"

#include <cstdio>

#include "common/ansi_text.h"
#include "os/code_page.h"

void htmlEscape(const char* text, std::string& out) {
    const bool utf8 = narrowTextIsUtf8();
    while (*text != '\0') {
        const size_t length = ansiCharLength(text);
        const unsigned char byte = static_cast<unsigned char>(*text);
        if (length == 2) {
            out.append(text, 2);
        } else if (byte == '<') {
            out += "&lt;";
        } else if (byte == '>') {
            out += "&gt;";
        } else if (byte == '"') {
            out += "&quot;";
        } else if (byte == '&') {
            out += "&amp;";
        } else if (byte == '\n') {
            out += "<br>";
        } else if (byte == 0xB0 && !utf8) {
            out += "&deg;";
        } else {
            out += static_cast<char>(byte);
        }
        text += length;
    }
}

void fontWrap(const CellStyle& style, const std::string& text, std::string& out) {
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
    std::snprintf(text, sizeof text, "%2.2X%2.2X%2.2X", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF);
    return text;
}

std::string xmlName(const char* text) {
    constexpr size_t kMaxLength = 255;
    std::string name;
    while (*text != '\0') {
        const size_t length = ansiCharLength(text);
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
    if (paletteSize <= 1 || columnCount <= 1) {
        return palette[0];
    }
    const double t = static_cast<double>(position) / (columnCount - 1);
    int k = static_cast<int>((paletteSize - 1) * t);
    if (k > paletteSize - 2) {
        k = paletteSize - 2;
    }
    const double f = (t - static_cast<double>(k) / (paletteSize - 1)) * (paletteSize - 1);
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double from = (static_cast<uint32_t>(palette[k]) >> shift) & 0xFF;
        const double to = (static_cast<uint32_t>(palette[k + 1]) >> shift) & 0xFF;
        result |= static_cast<uint32_t>(static_cast<int>(from + (to - from) * f)) << shift;
    }
    return static_cast<Colour>(result);
}
