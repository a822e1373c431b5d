/*
 * Runs a table of profile reads and writes whose expected bytes both implementations must produce.
 * It then checks paths that cannot hold a file, and a file full of junk and very long lines. Each
 * case gives an operation, the file before (or none), a section, key and value, and the result:
 * the text read, the integer read in decimal, or the whole file after a write. The loop gives each
 * case a fresh file and runs the operation. After a write that sets a value, it reads the value
 * back so that the read and write sides are held to each other.
 */
#include "os/profile_file.h"
#include "os/path_exists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

// One table run against both implementations: natively against our own,
// under Wine against the system's services. Inputs are written the way the
// system writes files (CR LF, no blanks around '='), so that the expected
// bytes after a write hold for both.

namespace {

using namespace std::string_literals;

// Each operation maps to one call: profileGetString, profileGetInt or profileWriteString.
enum class Op { GetString, GetInt, Write };

// defaultInt matters only for GetInt. size matters only for GetString, where a case may set it
// below 256 to test cutting.
struct ProfileCase {
    const char* what;
    std::string_view before;  // no data: the file does not exist
    Op op;
    const char* section;
    const char* key;
    const char* value;  // the default for GetString, the value for Write
    int32_t defaultInt;
    std::string_view expected;  // text read, integer read in decimal, or file after a write
    size_t size = 256;          // buffer for GetString
};

// A default string_view has a null data pointer, which the test tells apart from an empty text. As
// before it means no file exists, and as expected it means the write must leave no file.
const std::string_view kNoFile{};

// Reads match names without case, drop blanks around names and values, and strip one pair of
// matching quotes before cutting to the buffer. A cut keeps size minus one bytes: "abcdef" in 4
// bytes gives "abc". The first duplicate key or section wins. Integers wrap modulo 2^32: the
// default -7 gives 4294967296 - 7 = 4294967289, and 99999999999 - 23 * 4294967296 = 1215752191.
// "0X10" reads as 0 because reading stops at the 'X'. Writes keep the file's spelling of names,
// drop leading blanks of the value, and append a new key at the end of its section.
const ProfileCase kCases[] = {
    // Reading text.
    {"missing file", kNoFile, Op::GetString, "General", "Key", "dflt", 0, "dflt"},
    {"missing section", "[Other]\r\nKey=1\r\n", Op::GetString, "General", "Key", "dflt", 0, "dflt"},
    {"missing key", "[General]\r\nOther=1\r\n", Op::GetString, "General", "Key", "dflt", 0, "dflt"},
    {"null default", "[General]\r\n", Op::GetString, "General", "Key", nullptr, 0, ""},
    {"default loses trailing spaces", kNoFile, Op::GetString, "S", "K", "ab  ", 0, "ab"},
    {"plain value", "[General]\r\nKey=some value\r\n", Op::GetString, "General", "Key", "", 0,
     "some value"},
    {"names ignore case", "[GeNeRaL]\r\nkEY=v\r\n", Op::GetString, "general", "KEY", "", 0, "v"},
    {"blanks around name and value", "[General]\r\n  Key \t=  two words \t\r\n", Op::GetString,
     "General", "Key", "", 0, "two words"},
    {"empty value is not the default", "[General]\r\nKey=\r\n", Op::GetString, "General", "Key",
     "dflt", 0, ""},
    {"line without '=' is no key", "[General]\r\nKey\r\n", Op::GetString, "General", "Key", "dflt",
     0, "dflt"},
    {"value keeps later '='", "[General]\r\nKey=a=b\r\n", Op::GetString, "General", "Key", "", 0,
     "a=b"},
    {"double quotes", "[S]\r\nK=\"  x \"\r\n", Op::GetString, "S", "K", "", 0, "  x "},
    {"single quotes", "[S]\r\nK='x'\r\n", Op::GetString, "S", "K", "", 0, "x"},
    {"only one pair of quotes", "[S]\r\nK=\"\"x\"\"\r\n", Op::GetString, "S", "K", "", 0, "\"x\""},
    {"unmatched quotes stay", "[S]\r\nK=\"x'\r\n", Op::GetString, "S", "K", "", 0, "\"x'"},
    {"lone quote stays", "[S]\r\nK=\"\r\n", Op::GetString, "S", "K", "", 0, "\""},
    {"LF line ends", "[A]\nK=1\n[S]\nK=2\n", Op::GetString, "S", "K", "", 0, "2"},
    {"lone CR line ends", "[A]\rK=1\r[S]\rK=2\r", Op::GetString, "S", "K", "", 0, "2"},
    {"no line break at the end", "[S]\r\nK=last", Op::GetString, "S", "K", "", 0, "last"},
    {"first duplicate key wins", "[S]\r\nK=1\r\nK=2\r\n", Op::GetString, "S", "K", "", 0, "1"},
    {"first duplicate section wins", "[S]\r\nK=1\r\n[S]\r\nK=2\r\n", Op::GetString, "S", "K", "", 0,
     "1"},
    {"a key only in a later duplicate is missing", "[S]\r\nA=1\r\n[S]\r\nK=2\r\n", Op::GetString,
     "S", "K", "dflt", 0, "dflt"},
    {"comment line", "[S]\r\n;K=1\r\n", Op::GetString, "S", "K", "dflt", 0, "dflt"},
    {"';' inside a value is text", "[S]\r\nK=a ; b\r\n", Op::GetString, "S", "K", "", 0, "a ; b"},
    {"blanks inside the brackets", "[ S\t]\r\nK=1\r\n", Op::GetString, "S", "K", "", 0, "1"},
    {"quotes stripped before the cut", "[S]\r\nK=\"abcdef\"\r\n", Op::GetString, "S", "K", "", 0,
     "abc", 4},
    {"key of another section", "[S]\r\n[T]\r\nK=1\r\n", Op::GetString, "S", "K", "dflt", 0, "dflt"},
    {"key before any section", "K=1\r\n[S]\r\n", Op::GetString, "S", "K", "dflt", 0, "dflt"},
    {"cut to the buffer", "[S]\r\nK=abcdef\r\n", Op::GetString, "S", "K", "", 0, "abc", 4},
    {"default cut to the buffer", kNoFile, Op::GetString, "S", "K", "abcdef", 0, "ab", 3},

    // Reading integers: the platform's reading, a sign, wrapping modulo 2^32.
    {"int missing", kNoFile, Op::GetInt, "S", "K", nullptr, -7, "4294967289"},
    {"int empty value", "[S]\r\nK=\r\n", Op::GetInt, "S", "K", nullptr, 5, "5"},
    {"int plain", "[S]\r\nK=4096\r\n", Op::GetInt, "S", "K", nullptr, 0, "4096"},
    {"int negative", "[S]\r\nK=-5\r\n", Op::GetInt, "S", "K", nullptr, 0, "4294967291"},
    {"int plus sign", "[S]\r\nK=+5\r\n", Op::GetInt, "S", "K", nullptr, 0, "5"},
    {"int leading blank", "[S]\r\nK= 7\r\n", Op::GetInt, "S", "K", nullptr, 0, "7"},
    {"int trailing junk", "[S]\r\nK=12abc\r\n", Op::GetInt, "S", "K", nullptr, 0, "12"},
    {"int no digits", "[S]\r\nK=abc\r\n", Op::GetInt, "S", "K", nullptr, 9, "0"},
    {"int sign alone", "[S]\r\nK=-\r\n", Op::GetInt, "S", "K", nullptr, 9, "0"},
    {"int wraps", "[S]\r\nK=99999999999\r\n", Op::GetInt, "S", "K", nullptr, 0, "1215752191"},
    {"int 2^32 wraps to 0", "[S]\r\nK=4294967296\r\n", Op::GetInt, "S", "K", nullptr, 1, "0"},
    {"int quoted", "[S]\r\nK=\"42\"\r\n", Op::GetInt, "S", "K", nullptr, 0, "42"},
    // Base prefixes as the system's integer reading has them, lower case only.
    {"int hex prefix", "[S]\r\nK=0x1F\r\n", Op::GetInt, "S", "K", nullptr, 0, "31"},
    {"int octal prefix", "[S]\r\nK=0o17\r\n", Op::GetInt, "S", "K", nullptr, 0, "15"},
    {"int upper-case prefix is no prefix", "[S]\r\nK=0X10\r\n", Op::GetInt, "S", "K", nullptr, 5,
     "0"},

    // Writing.
    {"creates the file", kNoFile, Op::Write, "General", "Key", "value", 0,
     "[General]\r\nKey=value\r\n"},
    {"replaces in place", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n", Op::Write, "S", "B", "20", 0,
     "[S]\r\nA=1\r\nB=20\r\nC=3\r\n"},
    {"keeps the file's spelling", "[general]\r\nkey=1\r\n", Op::Write, "GENERAL", "KEY", "2", 0,
     "[general]\r\nkey=2\r\n"},
    {"appends at the end of its section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", Op::Write, "A", "z", "3",
     0, "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
    {"adds a missing section", "[A]\r\nx=1\r\n", Op::Write, "B", "y", "2", 0,
     "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"replaces the first duplicate", "[S]\r\nK=1\r\nK=2\r\n", Op::Write, "S", "K", "3", 0,
     "[S]\r\nK=3\r\nK=2\r\n"},
    {"drops leading blanks of the value", kNoFile, Op::Write, "S", "K", "  v w", 0,
     "[S]\r\nK=v w\r\n"},
    {"empty value", kNoFile, Op::Write, "S", "K", "", 0, "[S]\r\nK=\r\n"},
    {"null value removes the key", "[S]\r\nA=1\r\nK=2\r\nB=3\r\n", Op::Write, "S", "k", nullptr, 0,
     "[S]\r\nA=1\r\nB=3\r\n"},
    {"null key removes the section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", Op::Write, "a", nullptr,
     nullptr, 0, "[B]\r\ny=2\r\n"},
    {"removing from no file creates none", kNoFile, Op::Write, "S", "K", nullptr, 0, kNoFile},
};

// Each case runs in order against its own file. A failure names the case through SCOPED_TRACE, and
// ASSERT_LE inside the loop stops the whole test.
TEST(ProfileFileTest, BehavesLikeThePlatformServices) {
    TempDir dir;
    int index = 0;
    for (const ProfileCase& test : kCases) {
        SCOPED_TRACE(test.what);
        // A file name of its own per case: the system may cache a file it read.
        const std::string name = "case" + std::to_string(index++) + ".ini";
        std::string path = dir.path(name);
        // Only a case with before data gets a file. Otherwise path names a file that does not
        // exist.
        if (test.before.data() != nullptr) {
            path = dir.writeFile(name, std::string(test.before));
        }
        switch (test.op) {
            case Op::GetString: {
                char out[256];
                // A case's size must not exceed the local buffer, or the read could write past its
                // end.
                ASSERT_LE(test.size, sizeof out);
                const size_t length = profileGetString(test.section, test.key, test.value, out,
                                                       test.size, path.c_str());
                EXPECT_EQ(std::string(out), test.expected);
                // The returned length counts the bytes placed without the terminator, so it must
                // equal the expected text's size, including for defaults and cut texts.
                EXPECT_EQ(length, test.expected.size());
                break;
            }
            case Op::GetInt: {
                const uint32_t value =
                    profileGetInt(test.section, test.key, test.defaultInt, path.c_str());
                // Comparing the decimal text of the unsigned result shows negative values as their
                // 32-bit wraparound, e.g. -5 as 4294967291.
                EXPECT_EQ(std::to_string(value), test.expected);
                break;
            }
            case Op::Write: {
                EXPECT_TRUE(profileWriteString(test.section, test.key, test.value, path.c_str()));
                // A null expected means the write, a removal from a missing file, must succeed yet
                // create no file.
                if (test.expected.data() == nullptr) {
                    EXPECT_FALSE(pathExists(path.c_str()));
                    break;
                }
                EXPECT_EQ(readFileBytes(path), test.expected);
                // Removals have no value to read back, so only writes with both a key and a value
                // are read again.
                if (test.key != nullptr && test.value != nullptr) {
                    char out[256];
                    // "missing" as the default would show up in the comparison if the written key
                    // could not be found.
                    profileGetString(test.section, test.key, "missing", out, sizeof out,
                                     path.c_str());
                    // strspn counts the value's leading spaces, so "  v w" is compared as "v w",
                    // matching the write that dropped them.
                    EXPECT_STREQ(out, test.value + std::strspn(test.value, " "));
                }
                break;
            }
        }
    }
}

// A path that names a folder, or a file in a folder that does not exist, behaves like a missing
// file for reads and makes writes fail.
TEST(ProfileFileTest, UnusablePathsGiveDefaultsAndFailedWrites) {
    TempDir dir;
    const std::string folder = dir.path("");
    // folder.back() is taken as the separator that ends the folder path, so this names x.ini
    // inside an absent subfolder.
    const std::string inMissingFolder = dir.path("absent") + folder.back() + "x.ini";
    for (const std::string& path : {folder, inMissingFolder}) {
        SCOPED_TRACE(path);
        char out[16];
        // Neither path can be read, so the default "dflt" comes back with length 4 and the integer
        // default 3 comes back unchanged.
        EXPECT_EQ(profileGetString("S", "K", "dflt", out, sizeof out, path.c_str()), 4u);
        EXPECT_STREQ(out, "dflt");
        EXPECT_EQ(profileGetInt("S", "K", 3, path.c_str()), 3u);
        EXPECT_FALSE(profileWriteString("S", "K", "v", path.c_str()));
    }
    // The failed write must not have created the missing folder or the file.
    EXPECT_FALSE(pathExists(inMissingFolder.c_str()));
}

TEST(ProfileFileTest, JunkAndLongLinesLoseNothingElse) {
    TempDir dir;
    const std::string longValue(1 << 20, 'x');
    // The s suffix makes std::string literals that keep their embedded zero bytes, where a plain
    // literal would end at the first zero. Zero and control bytes, a lone "=", lone brackets and a
    // one-megabyte value sit between A, B and C.
    const std::string path =
        dir.writeFile("junk.ini", "[S]\r\nA=1\r\n\0\0\x01\xFF junk\r\nLong="s + longValue +
                                      "\r\n=\r\n[\r\n]\r\nB=2\r\n\0\0\r\nC=3\r\n"s);
    char out[16];
    // The second round reads the file as rewritten by the write of D, so the rewrite must also
    // keep the junk from hiding or losing keys.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as given" : "after a write");
        for (const char* key : {"A", "B", "C"}) {
            // The key's distance from 'A' plus one gives the expected value: "A" gives "1", "B"
            // "2", "C" "3".
            const std::string expected = std::to_string(key[0] - 'A' + 1);
            EXPECT_EQ(profileGetString("S", key, "", out, sizeof out, path.c_str()), 1u) << key;
            EXPECT_EQ(out, expected) << key;
        }
        // The buffer is two bytes longer than the value, so the whole megabyte and its terminator
        // fit and no cut can occur.
        std::string big(longValue.size() + 2, '\0');
        EXPECT_EQ(profileGetString("S", "Long", "", &big[0], big.size(), path.c_str()),
                  longValue.size());
        // c_str() stops at the terminator written after the value, so the comparison covers
        // exactly the bytes read.
        EXPECT_EQ(big.c_str(), longValue);
        ASSERT_TRUE(profileWriteString("S", "D", "4", path.c_str()));
    }
    // D was written in both rounds, and reading it back gives 4.
    EXPECT_EQ(profileGetInt("S", "D", 0, path.c_str()), 4u);
}

}  // namespace
