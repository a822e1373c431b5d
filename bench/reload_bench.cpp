// Loads one folder the way a load run does and reports how long it took.
//
//   reload_bench FOLDER                  lists the folder's files through
//                                        FileList::reload; prints the number
//                                        of files listed, and files/s on stderr
//   reload_bench --make FOLDER N SIZE    creates N files of SIZE pseudo-random
//                                        bytes in FOLDER (a fixture, untimed)
//   reload_bench --mark N                numbers the identical groups of N
//                                        records, beside the pairwise loop
//                                        over N / 10 records

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/pairwise_groups.h"
#include "hashing/file_list.h"
#include "hashing/identical_marks.h"
#include "os/clipboard_text.h"
#include "settings/app_options.h"

using Clock = std::chrono::steady_clock;

static int makeFolder(const char* folder, long count, long size) {
    mkdir(folder, 0700);
    std::string bytes(static_cast<size_t>(size), '\0');
    uint32_t state = 2463534242u;
    for (long i = 0; i < count; ++i) {
        for (char& byte : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<char>(state);
        }
        char path[4096];
        std::snprintf(path, sizeof path, "%s/file%06ld.bin", folder, i);
        std::FILE* file = std::fopen(path, "wb");
        if (file == nullptr) {
            std::fprintf(stderr, "reload_bench: cannot create %s\n", path);
            return 1;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return 0;
}

static int reloadFolder(const char* folder) {
    AppOptions options;
    FileList list(options, platformCryptoService(), systemClipboardText());
    list.init(nullptr);
    list.addFolder(folder, false);
    const Clock::time_point start = Clock::now();
    list.reload();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int listed = 0;
    for (int i = 0; i < list.itemCount(); ++i) {
        listed += list.itemAt(i)->isRemoved() ? 0 : 1;
    }
    std::printf("%d\n", listed);
    std::fprintf(stderr, "reload: %d files in %.3f s, %.0f files/s\n", listed, seconds,
                 seconds > 0 ? listed / seconds : 0.0);
    return 0;
}

// Records whose digests repeat every 1000, so most belong to a group.
static std::vector<FileItem> sampleRecords(long count) {
    std::vector<FileItem> items(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        const uint32_t content = static_cast<uint32_t>(i % 1000) * 2654435761u;
        std::memcpy(items[static_cast<size_t>(i)].sha1, &content, sizeof content);
        std::memcpy(items[static_cast<size_t>(i)].md5, &content, sizeof content);
        items[static_cast<size_t>(i)].crc32 = content;
    }
    return items;
}

static int markRecords(long count) {
    std::vector<FileItem> items = sampleRecords(count);
    std::vector<FileItem*> pointers;
    for (FileItem& item : items) {
        pointers.push_back(&item);
    }
    Clock::time_point start = Clock::now();
    markIdenticalGroups(pointers.data(), pointers.size());
    const double fast = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<FileItem> fewer = sampleRecords(count / 10);
    start = Clock::now();
    pairwiseGroups(fewer);
    const double pairwise = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("markIdenticalGroups: %ld records in %.4f s\n", count, fast);
    std::printf("pairwise loop:       %ld records in %.4f s\n", count / 10, pairwise);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--mark") == 0) {
        return markRecords(std::atol(argv[2]));
    }
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
        return makeFolder(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    }
    if (argc == 2 && argv[1][0] != '-') {
        return reloadFolder(argv[1]);
    }
    std::fprintf(stderr, "usage: reload_bench FOLDER | reload_bench --make FOLDER N SIZE\n");
    return 2;
}
