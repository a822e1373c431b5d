/*
 * Checks the text helpers used by export: HTML and XML escaping, byte-limited cuts, charset name
 * filtering, font tag wrapping, colour text, XML names and palette gradients. Each test runs a
 * table of cases through one helper and compares the exact output, with SCOPED_TRACE naming the
 * failing case. Tests on multibyte text build their input with ansiFromUtf8 or branch on the
 * active narrow encoding, so the same expectations hold whether narrow text is UTF-8 or a
 * double-byte code page.
 */
#include "export/markup_text.h"

#include <gtest/gtest.h>

#include <string>

#include "os/code_page.h"
#include "support/ansi_from_utf8.h"

namespace {

// htmlEscape writes into an out string, so this wrapper lets each case compare a returned value.
std::string escaped(const char* text) {
    std::string out;
    htmlEscape(text, out);
    return out;
}

TEST(HtmlEscapeTest, EscapesMarkupCharactersAndLineFeeds) {
    // The cases show that quotes become &quot; but the apostrophe stays, that a CR is kept while
    // the LF after it becomes <br>, and that an existing entity is escaped again.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"a&b", "a&amp;b"},
        {"<tag attr=\"v\">", "&lt;tag attr=&quot;v&quot;&gt;"},
        {"one\ntwo", "one<br>two"},
        {"cr\r\n", "cr\r<br>"},
        {"' single", "' single"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(escaped(test.text), test.expected);
    }
}

// Byte B0 is written as &deg; only when it stands alone; the branches pick the case that the
// active encoding can show.
TEST(HtmlEscapeTest, DegreeSignOnlyWhereItIsACharacterOfItsOwn) {
    if (narrowTextIsUtf8()) {
        // UTF-8 "°" is C2 B0: the B0 belongs to the character.
        EXPECT_EQ(escaped("90\xC2\xB0"), "90\xC2\xB0");
    } else if (isAnsiLeadByte(0xB0)) {
        // Code page 950: B0 starts a character (B0 DA).
        EXPECT_EQ(escaped("\xB0\xDA"), "\xB0\xDA");
    } else {
        // Here B0 is neither a UTF-8 continuation byte nor a lead byte, so it is a character of
        // its own.
        EXPECT_EQ(escaped("90\xB0"), "90&deg;");
    }
}

// A cut at a byte limit keeps whole characters, entities and tags.
TEST(MarkupCutTest, NeverCutsInsideACharacterEntityOrTag) {
    // Three bytes in UTF-8, two in code page 950.
    const std::string wide = ansiFromUtf8("\xE5\xA0\xB1");
    // Example: "a&amp;b" with 5 bytes would end inside &amp;, so the cut falls back to 1 and keeps
    // "a". In "x;&quot;" with 7 bytes, the first semicolon is text, and the unfinished &quot; is
    // dropped, leaving "x;".
    const struct {
        const char* name;
        std::string markup;
        size_t maxBytes;
        std::string expected;
    } cases[] = {
        {"fits whole", "a&amp;b", 7, "a&amp;b"},
        {"room to spare", "a&amp;b", 100, "a&amp;b"},
        {"cut after an entity", "a&amp;b", 6, "a&amp;"},
        {"cut inside an entity", "a&amp;b", 5, "a"},
        {"cut right after the ampersand", "a&amp;b", 2, "a"},
        {"cut before the ampersand", "a&amp;b", 1, "a"},
        {"character reference", "x&#10;y", 4, "x"},
        {"entity after a semicolon of the text", "x;&quot;", 7, "x;"},
        {"cut inside a line break tag", "one<br>two", 6, "one"},
        {"cut after a line break tag", "one<br>two", 7, "one<br>"},
        {"nothing left", "&lt;", 3, ""},
        {"zero bytes", "abc", 0, ""},
        {"cut inside a character", wide + "&amp;", wide.size() - 1, ""},
        {"cut inside an entity after a character", wide + "&amp;", wide.size() + 3, wide},
        {"character after an entity", "&gt;" + wide, 4 + wide.size() - 1, "&gt;"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // markupCutLength returns a byte count, and the kept prefix is the markup up to that
        // count.
        EXPECT_EQ(test.markup.substr(0, markupCutLength(test.markup, test.maxBytes)),
                  test.expected);
    }
}

TEST(MarkupCutTest, EscapesThenCutsToTheRoomGiven) {
    // "&lt;script&gt;" is 14 bytes, so a room of 13 drops the whole &gt; rather than part of it.
    EXPECT_EQ(htmlTextCut("<script>", 100), "&lt;script&gt;");
    EXPECT_EQ(htmlTextCut("<script>", 13), "&lt;script");
    // The escaped text is "a<br>b", and 4 bytes end inside the tag.
    EXPECT_EQ(htmlTextCut("a\nb", 4), "a");
    EXPECT_EQ(htmlTextCut("", 10), "");
    // xmlTextCut writes a line feed as the 5-byte &#10;, so "a&#10;b" needs 6 bytes to keep the
    // reference.
    EXPECT_EQ(xmlTextCut("a\nb", 5), "a");
    EXPECT_EQ(xmlTextCut("a\nb", 6), "a&#10;");
    EXPECT_EQ(xmlTextCut("\"&\"", 11), "&quot;&amp;");
}

// The accepted names use only letters, digits and - _ . :, while an empty name, a space, a quote,
// '<', ';', '&' or a non-ASCII byte makes a name rejected.
TEST(CharsetNameTest, OnlyPlainEncodingNames) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"utf-8", true},
        {"big5", true},
        {"ISO-8859-1", true},
        {"x-mac_roman", true},
        {"windows-1252", true},
        {"cp.950:2", true},
        {"", false},
        {"utf-8'><script>", false},
        {"utf-8\"", false},
        {"utf 8", false},
        {"utf-8;x=y", false},
        {"big5&amp;", false},
        {"\xE5\xA0\xB1", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(isPlainCharsetName(test.name), test.plain);
    }
}

// Only a colour other than kNoColour, a size above zero or a nonzero last field add tags. Size
// comes before color, and <b> sits inside <font>.
TEST(FontWrapTest, AddsOnlyTheTagsTheStyleAsksFor) {
    const struct {
        CellStyle style;
        const char* expected;
    } cases[] = {
        {{}, "x"},
        {{0xFFFFFF, kNoColour, -1, 0}, "x"},
        {{kNoColour, kNoColour, -1, 1}, "<b>x</b>"},
        {{kNoColour, 0xC00000, -1, 0}, "<font color=\"#0000C0\">x</font>"},
        {{kNoColour, kNoColour, 3, 0}, "<font size=\"3\">x</font>"},
        {{kNoColour, 0x0000FF, 2, 1}, "<font size=\"2\" color=\"#FF0000\"><b>x</b></font>"},
        {{kNoColour, kNoColour, 0, 0}, "x"},
    };
    for (const auto& test : cases) {
        std::string out;
        fontWrap(test.style, "x", out);
        EXPECT_EQ(out, test.expected);
    }
}

// Colour keeps red in the low byte, so colourText reverses the bytes: 0x0A0B0C gives "0C0B0A".
TEST(ColourTextTest, WritesRedGreenBlue) {
    EXPECT_EQ(colourText(0xE0E0E0), "E0E0E0");
    EXPECT_EQ(colourText(0xC00000), "0000C0");
    EXPECT_EQ(colourText(0x0A0B0C), "0C0B0A");
    EXPECT_EQ(colourText(0xFFFFFF), "FFFFFF");
}

// ASCII letters are lowered and space, '/' and '\' become '_'. UTF-8 bytes pass through, and the
// result is capped at 255 bytes.
TEST(XmlNameTest, ReplacesSeparatorsAndLowersAsciiLetters) {
    EXPECT_EQ(xmlName("MD5"), "md5");
    EXPECT_EQ(xmlName("Hash \xE6\xB8\x85\xE5\x96\xAE"), "hash_\xE6\xB8\x85\xE5\x96\xAE");
    EXPECT_EQ(xmlName("A/B\\C D"), "a_b_c_d");
    EXPECT_EQ(xmlName(""), "");
    EXPECT_EQ(xmlName(std::string(300, 'X').c_str()), std::string(255, 'x'));
}

TEST(GradientColourTest, SpreadsThePaletteOverTheColumns) {
    const Colour one[] = {0xFFFFFF};
    EXPECT_EQ(gradientColour(one, 1, 0, 12), 0xFFFFFF);
    EXPECT_EQ(gradientColour(one, 1, 11, 12), 0xFFFFFF);
    const Colour two[] = {0x000000, 0x0A14FF};  // red FF, green 14, blue 0A at the end
    EXPECT_EQ(gradientColour(two, 2, 0, 5), 0x000000);
    EXPECT_EQ(gradientColour(two, 2, 4, 5), 0x0A14FF);
    // Half way: integer parts of 127.5, 10 and 5.
    EXPECT_EQ(gradientColour(two, 2, 2, 5), 0x050A7F);
    // With three colours over three columns, column 1 lands exactly on the middle entry and the
    // last column on the last entry.
    const Colour three[] = {0x000000, 0x0000FF, 0x00FF00};
    EXPECT_EQ(gradientColour(three, 3, 1, 3), 0x0000FF);
    EXPECT_EQ(gradientColour(three, 3, 2, 3), 0x00FF00);
    // A single column would divide by zero; it takes the first colour.
    EXPECT_EQ(gradientColour(two, 2, 0, 1), 0x000000);
}

}  // namespace
