#include "hashing/identical_marks.h"

#include <cstring>
#include <unordered_map>

const uint32_t kGroupColours[8] = {0xFFE8E8, 0xFFE8FF, 0xE8FFFF, 0xFFFFE8,
                                   0xFFD0E8, 0xD0FFE8, 0xE8FFD0, 0xFFE8D0};

uint32_t groupColour(int32_t group) {
    return kGroupColours[static_cast<uint32_t>(group) % 8];
}

namespace {

struct DigestKey {
    const FileItem* item;
    bool operator==(const DigestKey& other) const {
        return std::memcmp(item->sha1, other.item->sha1, sizeof item->sha1) == 0 &&
               std::memcmp(item->md5, other.item->md5, sizeof item->md5) == 0 &&
               item->crc32 == other.item->crc32;
    }
};

struct DigestHash {
    size_t operator()(const DigestKey& key) const {
        // SHA1 bytes are well mixed already; the multiply keeps the CRC from
        // cancelling them out when both come from the same few bytes.
        uint64_t head = 0;
        std::memcpy(&head, key.item->sha1, sizeof head);
        return static_cast<size_t>(head * 0x9E3779B97F4A7C15ull + key.item->crc32);
    }
};

struct GroupSlot {
    int32_t members = 0;
    int32_t number = 0;
};

}  // namespace

// Equal digests are transitive, so the pairwise numbering (each new pair of
// unnumbered equals takes the next number, in storage order) is the same as
// numbering each class of two or more members when its first member is met.
void markIdenticalGroups(FileItem* const* items, size_t count) {
    std::unordered_map<DigestKey, GroupSlot, DigestHash> groups;
    groups.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        ++groups[DigestKey{items[i]}].members;
    }
    int32_t counter = 0;
    for (size_t i = 0; i < count; ++i) {
        GroupSlot& slot = groups[DigestKey{items[i]}];
        if (slot.members < 2) {
            items[i]->identicalGroup = 0;
            continue;
        }
        if (slot.number == 0) {
            slot.number = ++counter;
        }
        items[i]->identicalGroup = slot.number;
    }
}
