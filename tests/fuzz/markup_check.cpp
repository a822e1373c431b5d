/*
 * Checks a report's text for well-formed XML or HTML and returns an empty string on success, else
 * a message naming the first fault and, where one applies, its byte offset. Both checkers test
 * fixed prefixes first and then walk the document once, byte by byte. They share helpers: readName
 * cuts tag and attribute names, entityLength measures a '&' reference against the caller's set of
 * known names, and at formats the messages. checkXml first validates the whole text as UTF-8, then
 * keeps a stack of open elements. checkHtml matches a fixed doctype and ending and tracks only
 * whether the title is open.
 */
#include "markup_check.h"

#include <cstddef>
#include <vector>

namespace {

// For example, at("bad entity", 42) gives "bad entity at byte 42".
std::string at(const char* what, size_t position) {
    return std::string(what) + " at byte " + std::to_string(position);
}

// Only these four bytes count as space, so a form feed or vertical tab is treated as a control
// character by checkXml.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the entity or character reference at `position` ('&'), or 0.
size_t entityLength(const std::string& text, size_t position, const std::set<std::string>& named) {
    // Takes the first ';' at or after '&'. They may be at most 12 bytes apart, so the body holds
    // at most 11 characters. The bytes between are not checked for the named case, which simply
    // fails the set lookup.
    const size_t end = text.find(';', position);
    if (end == std::string::npos || end - position > 12) {
        return 0;
    }
    const std::string body = text.substr(position + 1, end - position - 1);
    // A numeric reference is "#" plus decimal digits, or "#x" plus hex digits. Only a lowercase
    // 'x' selects hex, so "#X41" is read as decimal and fails on the 'X'. A body of just "#" is
    // shorter than 2 and falls through to the named lookup.
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x';
        const size_t first = hex ? 2 : 1;
        // "&#x;" has no digits after the prefix and is rejected.
        if (first == body.size()) {
            return 0;
        }
        for (size_t i = first; i < body.size(); ++i) {
            if (!(hex ? isHexDigit(body[i]) : isDigit(body[i]))) {
                return 0;
            }
        }
        // The length counts both '&' and ';': "&#x41;" at 0 has end 5 and returns 6.
        return end - position + 1;
    }
    // Named references match the set exactly, including letter case: "&amp;" at 0 returns 5, while
    // "&AMP;" returns 0.
    return named.count(body) != 0 ? end - position + 1 : 0;
}

// Length of the well-formed UTF-8 sequence at `position`, or 0.
size_t utf8Length(const std::string& text, size_t position) {
    // The caller must pass a position inside the text. ASCII bytes are one-byte sequences.
    const unsigned char lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    // Lead bytes 0xC0 and 0xC1, which could only start overlong forms, bare continuation bytes
    // 0x80–0xBF, and 0xF5–0xFF all reach the else branch and return 0. minimum is the smallest
    // code point that needs this length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text fails here, before any continuation byte is read.
    if (position + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds 6 bits. For E2 82 AC: 0x2, then 0x82, then 0x20AC, which is
        // at least 0x800, so the length is 3.
        value = (value << 6) | (next & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // This rejects overlong forms (E0 80 80 gives 0, below 0x800), values past 0x10FFFF (F4 90 80
    // 80 gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

// A name ends at space, '>', '/', '=' or a quote.
std::string readName(const std::string& text, size_t& position) {
    // Besides the stops in the comment above, '<' and '&' also end a name. position is left on the
    // stopping byte, and the name is empty if that byte is the first.
    const size_t start = position;
    while (position < text.size()) {
        const char c = text[position];
        if (isSpace(c) || c == '>' || c == '/' || c == '=' || c == '"' || c == '\'' || c == '<' ||
            c == '&') {
            break;
        }
        ++position;
    }
    return text.substr(start, position - start);
}

// Only ASCII letters are lowered; bytes of 0x80 and above pass through unchanged in the returned
// copy.
std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::string checkXml(const std::string& document, const std::set<std::string>& names) {
    // Only the five predefined XML entity names are accepted.
    static const std::set<std::string> entities = {"lt", "gt", "amp", "quot", "apos"};
    // UTF-8 is checked over the whole text first. Later tests then compare single bytes, and
    // multi-byte characters, all at least 0x80, pass them as ordinary text.
    for (size_t i = 0; i < document.size();) {
        const size_t length = utf8Length(document, i);
        if (length == 0) {
            return at("no UTF-8", i);
        }
        i += length;
    }
    size_t position = 0;
    // compare clamps the count, so a document shorter than 5 bytes compares unequal and gets "no
    // declaration".
    if (document.compare(0, 5, "<?xml") != 0) {
        return "no declaration";
    }
    // The first "?>" anywhere ends the declaration; nothing inside it is checked.
    position = document.find("?>");
    if (position == std::string::npos) {
        return "unterminated declaration";
    }
    position += 2;
    // A stack of open element names. rootSeen separates "root not yet opened" from "root already
    // closed", since the stack is empty in both cases.
    std::vector<std::string> open;
    bool rootSeen = false;
    while (position < document.size()) {
        const char c = document[position];
        if (c == '<') {
            // A tag may hold only a name and '>': no attributes, spaces or "/>". Comments and
            // other '<' forms are rejected unless their text reads as an allowed name directly
            // followed by '>'.
            const bool closing = position + 1 < document.size() && document[position + 1] == '/';
            size_t p = position + (closing ? 2 : 1);
            const std::string name = readName(document, p);
            if (name.empty() || names.count(name) == 0) {
                return at("unexpected element name", position);
            }
            if (p >= document.size() || document[p] != '>') {
                return at("unterminated tag", position);
            }
            if (closing) {
                if (open.empty() || open.back() != name) {
                    return at("mismatched end tag", position);
                }
                open.pop_back();
            } else {
                // An empty stack after the root was seen means the root has closed, so any further
                // start tag is a second root.
                if (open.empty() && rootSeen) {
                    return at("second root element", position);
                }
                open.push_back(name);
                rootSeen = true;
            }
            position = p + 1;
        } else if (c == '&') {
            const size_t length = entityLength(document, position, entities);
            if (length == 0) {
                return at("bad entity", position);
            }
            position += length;
        } else if (static_cast<unsigned char>(c) < 0x20 && !isSpace(c)) {
            return at("control character", position);
        } else if (open.empty() && !isSpace(c)) {
            return at("text outside the root", position);
        } else if (c == '>') {
            return at("'>' in text", position);
        } else {
            ++position;
        }
    }
    // This catches a body with no element at all, and elements still open when the text ends.
    if (!rootSeen || !open.empty()) {
        return "root element missing or unclosed";
    }
    return "";
}

std::string checkHtml(const std::string& document, const std::set<std::string>& tags,
                      const std::set<std::string>& attributes) {
    // This set differs from the XML one: it adds "deg" and "nbsp" and drops "apos".
    static const std::set<std::string> entities = {"lt", "gt", "amp", "quot", "deg", "nbsp"};
    // The doctype, including its CRLF, must match byte for byte and letter case for letter case.
    static const std::string doctype =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n";
    static const std::string end = "</body></html>";
    if (document.compare(0, doctype.size(), doctype) != 0) {
        return "no doctype";
    }
    // The size test runs first, so size() - end.size() cannot wrap.
    if (document.size() < end.size() ||
        document.compare(document.size() - end.size(), end.size(), end) != 0) {
        return "no end of the body";
    }
    bool inTitle = false;
    // The loop also walks the closing "</body></html>", so "body" and "html" must be in tags.
    size_t position = doctype.size();
    while (position < document.size()) {
        const char c = document[position];
        if (c == '&') {
            const size_t length = entityLength(document, position, entities);
            if (length == 0) {
                return at("bad entity", position);
            }
            position += length;
            continue;
        }
        if (c == '>') {
            return at("'>' in text", position);
        }
        // Other text bytes pass unchecked here: neither UTF-8 nor control bytes are tested in
        // HTML.
        if (c != '<') {
            ++position;
            continue;
        }
        const size_t tagStart = position;
        const bool closing = position + 1 < document.size() && document[position + 1] == '/';
        position += closing ? 2 : 1;
        // Names are lowered before lookup, so "<BODY>" matches "body", and tags must hold
        // lowercase names. Nesting is not tracked; only the title state is.
        const std::string name = lowered(readName(document, position));
        if (tags.count(name) == 0) {
            return at("unexpected tag", tagStart);
        }
        // Inside the title, only "</title>" may follow. For example, "<title>a<b>" fails at "<b",
        // and a second "<title>" fails too.
        if (inTitle && !(closing && name == "title")) {
            return at("tag inside the title", tagStart);
        }
        if (name == "title") {
            inTitle = !closing;
        }
        // Attributes: name, or name=value with the value quoted or a word.
        while (true) {
            while (position < document.size() && isSpace(document[position])) {
                ++position;
            }
            if (position >= document.size()) {
                return at("unterminated tag", tagStart);
            }
            // A '/' before '>' reads as an empty attribute name, which fails unless attributes
            // holds an empty name.
            if (document[position] == '>') {
                ++position;
                break;
            }
            // An end tag may have spaces before its '>', but nothing else.
            if (closing) {
                return at("attribute on an end tag", position);
            }
            const size_t attributeStart = position;
            const std::string attribute = lowered(readName(document, position));
            if (attributes.count(attribute) == 0) {
                return at("unexpected attribute", attributeStart);
            }
            // A name with no '=' is a bare attribute such as "nowrap"; the loop moves on to the
            // next one.
            if (position >= document.size() || document[position] != '=') {
                continue;
            }
            ++position;
            if (position >= document.size()) {
                return at("attribute without value", attributeStart);
            }
            const char quote = document[position];
            if (quote == '"' || quote == '\'') {
                // A quoted value runs to the next byte equal to its opening quote; there is no
                // escape.
                const size_t close = document.find(quote, position + 1);
                if (close == std::string::npos) {
                    return at("unterminated value", attributeStart);
                }
                // Inside the quotes, '<' and '>' are refused, and each '&' must start a known
                // entity.
                for (size_t i = position + 1; i < close; ++i) {
                    if (document[i] == '<' || document[i] == '>' ||
                        (document[i] == '&' && entityLength(document, i, entities) == 0)) {
                        return at("markup in a value", i);
                    }
                }
                position = close + 1;
            } else {
                // An unquoted value is letters, digits and '#', as in "#FFFFFF" or "100". In
                // width=50% the value stops at '%', and the next pass reads "%" as an attribute
                // name, which fails.
                const size_t valueStart = position;
                while (position < document.size() &&
                       (isAsciiLetter(document[position]) || isDigit(document[position]) ||
                        document[position] == '#')) {
                    ++position;
                }
                if (position == valueStart) {
                    return at("empty value", attributeStart);
                }
            }
        }
    }
    // A title opened but never closed by the end of the text is a fault.
    if (inTitle) {
        return "unclosed title";
    }
    return "";
}
