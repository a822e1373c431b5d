/*
 * Gives each set of records that agree on sha1, md5 and crc32 together a group number. Numbers
 * start at 1 and are handed out in the order the first matching pair of each group is met. Every
 * record is reset to 0 first, so a record matching no other stays 0.
 */
#include "support/pairwise_groups.h"

#include <cstring>

void pairwiseGroups(std::vector<FileItem>& items) {
    int32_t counter = 0;
    for (FileItem& item : items) {
        item.identicalGroup = 0;
    }
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            FileItem& a = items[i];
            FileItem& b = items[j];
            if (std::memcmp(a.sha1, b.sha1, sizeof a.sha1) != 0 ||
                std::memcmp(a.md5, b.md5, sizeof a.md5) != 0 || a.crc32 != b.crc32) {
                continue;
            }
            // A matching pair joins the earlier record's group, else the later one's, else starts
            // a new group. For three identical records A, B and C, the pair (A,B) makes group 1
            // and (A,C) puts C in it.
            if (a.identicalGroup != 0) {
                b.identicalGroup = a.identicalGroup;
            } else if (b.identicalGroup != 0) {
                a.identicalGroup = b.identicalGroup;
            } else {
                a.identicalGroup = b.identicalGroup = ++counter;
            }
        }
    }
}
