/*
 * Opens the file and copies into memory the one section that holds the resource directory, then
 * closes it, so the version data is parsed from that copy alone. readVersionStrings runs the steps
 * in order: loadResourceSection, findVersionData, parseBlock on the root, findChild down to the
 * string table, then queryString for each value, which turns UTF-16 into UTF-8 and trims it.
 * ResourceSection::at and the limit handed to parseBlock bound the reads, so offsets taken from
 * the file are checked against the bytes loaded before use.
 */
#include "os/version_resource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Reads the version resource from a Windows executable's own bytes: the PE
// headers lead to the resource section, its directory to the RT_VERSION
// entry, and that to the VS_VERSIONINFO tree of UTF-16 blocks.

namespace {

// Compared with each first-level entry's 32-bit name word; a named type has its high bit set, so
// it never equals this id.
constexpr uint32_t kVersionResourceType = 16;
// A resource section larger than this is taken for a damaged file.
constexpr uint32_t kMaxResourceSection = 64u * 1024 * 1024;

// Little-endian, as PE and resource fields are, so the result does not depend on the host's byte
// order; the caller must make sure two bytes are there.
uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before shifting, so the top byte shifted by 24 cannot overflow a signed
// int.
uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Loops because pread may return fewer bytes than asked; end of file (0) or an error fails the
// whole read, so a truncated file never gives a partly filled header.
bool readAt(int fd, uint64_t offset, void* buffer, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t got = pread(fd, static_cast<char*>(buffer) + done, length - done,
                                  static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// The resource section of a PE file and the address it is loaded at.
struct ResourceSection {
    // Only the rawSize bytes stored on disk; bytes of the virtual size beyond them are absent, so
    // at() treats them as out of range.
    std::vector<uint8_t> bytes;
    // The relative virtual address of bytes[0].
    uint32_t virtualAddress = 0;
    uint32_t directoryRva = 0;  // where the resource directory starts

    // Bytes at a relative virtual address, or null when out of the section.
    const uint8_t* at(uint32_t rva, uint32_t length) const {
        // Checked first so the unsigned subtraction below cannot wrap.
        if (rva < virtualAddress) {
            return nullptr;
        }
        // Widened so offset + length cannot overflow: rva 0x2000, virtualAddress 0x1000, length 16
        // over 0x1008 bytes gives an end of 0x1010, so null.
        const uint64_t offset = rva - virtualAddress;
        return offset + length <= bytes.size() ? bytes.data() + offset : nullptr;
    }
};

bool loadResourceSection(int fd, ResourceSection& section) {
    uint8_t dos[64];
    // 64 bytes reach the field at 0x3C that holds the offset of the PE signature.
    if (!readAt(fd, 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') {
        return false;
    }
    const uint32_t peOffset = read32(dos + 0x3C);
    uint8_t header[24];
    // 24 bytes: the 4-byte signature followed by the 20-byte file header.
    if (!readAt(fd, peOffset, header, sizeof header) || std::memcmp(header, "PE\0\0", 4) != 0) {
        return false;
    }
    const uint16_t sectionCount = read16(header + 6);
    const uint16_t optionalSize = read16(header + 20);
    std::vector<uint8_t> optional(optionalSize);
    // At least 2 bytes are needed for the magic read next.
    if (optionalSize < 2 || !readAt(fd, peOffset + 24, optional.data(), optionalSize)) {
        return false;
    }
    const uint16_t magic = read16(optional.data());
    size_t directoryCountAt = 0;
    // The 32-bit and 64-bit optional headers differ in field widths, which moves the directory
    // count from 92 to 108.
    if (magic == 0x10B) {
        directoryCountAt = 92;
    } else if (magic == 0x20B) {
        directoryCountAt = 108;
    } else {
        return false;
    }
    // Data directory 2 is the resource directory.
    if (directoryCountAt + 4 + 3 * 8 > optionalSize ||
        read32(optional.data() + directoryCountAt) < 3) {
        return false;
    }
    // Only the address half of the entry is used; the section's own bounds limit later reads.
    const uint32_t resourceRva = read32(optional.data() + directoryCountAt + 4 + 2 * 8);
    if (resourceRva == 0) {
        return false;
    }
    // The section table follows the optional header directly, in 40-byte entries.
    const uint64_t sectionTable = peOffset + 24 + optionalSize;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        uint8_t entry[40];
        if (!readAt(fd, sectionTable + i * 40u, entry, sizeof entry)) {
            return false;
        }
        const uint32_t virtualSize = read32(entry + 8);
        const uint32_t virtualAddress = read32(entry + 12);
        const uint32_t rawSize = read32(entry + 16);
        const uint32_t rawOffset = read32(entry + 20);
        // The larger of the two sizes, so an address inside either counts as this section.
        const uint32_t extent = virtualSize > rawSize ? virtualSize : rawSize;
        // Subtracting after the lower-bound check keeps virtualAddress + extent from overflowing
        // 32 bits.
        if (resourceRva < virtualAddress || resourceRva - virtualAddress >= extent) {
            continue;
        }
        if (rawSize > kMaxResourceSection) {
            return false;
        }
        // The first section that holds the address wins; later entries are not read.
        section.bytes.resize(rawSize);
        section.virtualAddress = virtualAddress;
        section.directoryRva = resourceRva;
        return readAt(fd, rawOffset, section.bytes.data(), rawSize);
    }
    return false;
}

// Follows the resource directory: type RT_VERSION, then the first name and
// the first language under it, as the loader does for a neutral request.
bool findVersionData(const ResourceSection& section, uint32_t rootRva, const uint8_t*& data,
                     uint32_t& length) {
    uint32_t directory = 0;  // offset from the directory root
    // Levels are type, name and language; each directory is a 16-byte header followed by 8-byte
    // entries.
    for (int level = 0; level < 3; ++level) {
        const uint8_t* header = section.at(rootRva + directory, 16);
        if (header == nullptr) {
            return false;
        }
        // Named and id entries share one run after the header, so both counts are summed; a count
        // of 0 leaves found false.
        const uint32_t count = read16(header + 12) + static_cast<uint32_t>(read16(header + 14));
        uint32_t chosen = 0;
        bool found = false;
        for (uint32_t i = 0; i < count && !found; ++i) {
            const uint8_t* entry = section.at(rootRva + directory + 16 + i * 8, 8);
            if (entry == nullptr) {
                return false;
            }
            const uint32_t name = read32(entry);
            // Only the first level filters by id; below it the first entry is taken, whatever its
            // name.
            if (level > 0 || name == kVersionResourceType) {
                chosen = read32(entry + 4);
                found = true;
            }
        }
        if (!found) {
            return false;
        }
        // A set high bit points to another directory: levels 0 and 1 must, level 2 must point to a
        // data entry, or the tree is rejected.
        const bool isDirectory = (chosen & 0x80000000u) != 0;
        if (isDirectory != (level < 2)) {
            return false;
        }
        directory = chosen & 0x7FFFFFFFu;
    }
    // Unlike directory offsets, the data entry's first field is an address relative to the image,
    // not to the root; its second is the size.
    const uint8_t* leaf = section.at(rootRva + directory, 16);
    if (leaf == nullptr) {
        return false;
    }
    length = read32(leaf + 4);
    data = section.at(read32(leaf), length);
    return data != nullptr;
}

// One node of the VS_VERSIONINFO tree.
struct VersionBlock {
    size_t end;          // offset just past the block
    std::u16string key;  // without its terminator
    size_t value;        // offset of the value
    size_t valueLength;  // in bytes, as far as it lies inside the block
    size_t children;     // offset of the first child
};

// Rounds up to a multiple of 4, counted from the start of the version data: 7 gives 8, 8 stays 8.
size_t align4(size_t offset) {
    return (offset + 3) & ~static_cast<size_t>(3);
}

// Reads a 6-byte header of total length, value length and type, then the key, value and children,
// never past limit.
bool parseBlock(const uint8_t* data, size_t limit, size_t offset, VersionBlock& block) {
    if (offset + 6 > limit) {
        return false;
    }
    const size_t length = read16(data + offset);
    const size_t valueUnits = read16(data + offset + 2);
    const bool isText = read16(data + offset + 4) == 1;
    // A length under 6 cannot hold the header; one running past limit would reach outside the
    // parent, so both fail.
    if (length < 6 || offset + length > limit) {
        return false;
    }
    block.end = offset + length;
    block.key.clear();
    size_t at = offset + 6;
    // The key ends at its null or, when it has none, at the block's end.
    while (at + 2 <= block.end && read16(data + at) != 0) {
        block.key.push_back(static_cast<char16_t>(read16(data + at)));
        at += 2;
    }
    // Skips the null, then pads: key "Translation" at offset 0 ends at 28, its null at 30, so the
    // value starts at 32.
    at = align4(at + 2);
    block.value = at < block.end ? at : block.end;
    // Text lengths count UTF-16 units, binary ones bytes: a text length of 5 is 10 bytes.
    size_t valueBytes = isText ? valueUnits * 2 : valueUnits;
    if (block.value + valueBytes > block.end) {
        valueBytes = block.end - block.value;
    }
    block.valueLength = valueBytes;
    block.children = align4(block.value + valueBytes);
    return true;
}

// Folds ASCII letters only; other characters must match exactly.
char16_t foldKey(char16_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c - 'A' + 'a') : c;
}

bool sameKey(const std::u16string& key, const char* name) {
    size_t i = 0;
    for (; i < key.size() && name[i] != '\0'; ++i) {
        if (foldKey(key[i]) != foldKey(static_cast<char16_t>(name[i]))) {
            return false;
        }
    }
    // Equal only when both end together, so "FileVersion" does not match a key "FileVersionX".
    return i == key.size() && name[i] == '\0';
}

// Walks siblings from parent.children, each starting at the 4-aligned end of the last; stops at a
// match, at parent.end, or at the first block that fails to parse.
bool findChild(const uint8_t* data, const VersionBlock& parent, const char* name,
               VersionBlock& child) {
    size_t at = parent.children;
    while (at < parent.end && parseBlock(data, parent.end, at, child)) {
        if (sameKey(child.key, name)) {
            return true;
        }
        at = align4(child.end);
    }
    return false;
}

// Encodes one code point in 1 to 4 bytes: U+00E9 gives C3 A9.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text value of a string block in UTF-8, this build's narrow text.
std::string textValue(const uint8_t* data, const VersionBlock& block) {
    std::string text;
    const size_t end = block.value + block.valueLength;
    for (size_t at = block.value; at + 2 <= end; at += 2) {
        uint32_t c = read16(data + at);
        // Text values usually count their terminator, so the first null ends the text.
        if (c == 0) {
            break;
        }
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && at + 4 <= end) {
            const uint32_t low = read16(data + at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        appendUtf8(text, c);
    }
    return text;
}

// Trims spaces only, not tabs; size must be at least 1.
void copyTrimmed(const std::string& value, char* out, size_t size) {
    size_t first = 0;
    size_t last = value.size();
    while (first < last && value[first] == ' ') {
        ++first;
    }
    while (last > first && value[last - 1] == ' ') {
        --last;
    }
    size_t length = last - first;
    // Cut as the Windows query does: at most 254 characters are looked at.
    if (length > 254) {
        length = 254;
    }
    // Then cut to the buffer: with size 16, at most 15 bytes and the terminator.
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(out, value.data() + first, length);
    out[length] = '\0';
}

// Leaves out untouched when the key is missing, so it keeps the empty string readVersionStrings
// put there.
void queryString(const uint8_t* data, const VersionBlock& table, const char* name, char* out,
                 size_t size) {
    VersionBlock value;
    if (findChild(data, table, name, value)) {
        copyTrimmed(textValue(data, value), out, size);
    }
}

}  // namespace

bool readVersionStrings(const char* path, char* fileVersion, char* productVersion, size_t size) {
    // Emptied first, so every false return and every missing value leave empty strings.
    fileVersion[0] = '\0';
    productVersion[0] = '\0';
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // O_NONBLOCK keeps a FIFO from blocking the open; reading one, or a
    // folder, then fails at the first header like any other non-executable.
    ResourceSection section;
    const bool loaded = loadResourceSection(fd, section);
    // Closed as soon as the section is copied; everything after works on the copy.
    close(fd);
    if (!loaded) {
        return false;
    }

    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!findVersionData(section, section.directoryRva, data, length)) {
        return false;
    }
    VersionBlock root;
    // The root's length bounds the whole tree that findChild walks.
    if (!parseBlock(data, length, 0, root) || !sameKey(root.key, "VS_VERSION_INFO")) {
        return false;
    }

    VersionBlock strings;
    if (!findChild(data, root, "StringFileInfo", strings)) {
        // Found without string information still counts as a version resource, with both values
        // empty.
        return true;
    }
    char tableName[16] = "040904E4";
    VersionBlock vars;
    VersionBlock translation;
    if (findChild(data, root, "VarFileInfo", vars) &&
        findChild(data, vars, "Translation", translation) && translation.valueLength >= 4) {
        char named[16];
        std::snprintf(named, sizeof named, "%4.4X%4.4X", read16(data + translation.value),
                      read16(data + translation.value + 2));
        VersionBlock probe;
        // The named table replaces the default only when it exists.
        if (findChild(data, strings, named, probe)) {
            std::memcpy(tableName, named, sizeof tableName);
        }
    }
    VersionBlock table;
    // A missing table still returns true, with both values empty.
    if (findChild(data, strings, tableName, table)) {
        queryString(data, table, "FileVersion", fileVersion, size);
        queryString(data, table, "ProductVersion", productVersion, size);
    }
    return true;
}
