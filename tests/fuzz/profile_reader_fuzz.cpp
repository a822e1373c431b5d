// Feeds arbitrary bytes to our own private-profile reader and writer as a
// file: reads must not fault, and a written key must read back.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "os/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/crumblewick-profile-fuzz-" + std::to_string(getpid());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    char out[64];
    profileGetString("General", "WinPos", "", out, sizeof out, path.c_str());
    profileGetString("", "k", "dflt ", out, sizeof out, path.c_str());
    profileGetString("S", "K", nullptr, out, 2, path.c_str());
    profileGetInt("General", "Sort", -1, path.c_str());
    profileGetInt("s", "k", 0, path.c_str());

    if (profileWriteString("General", "Key", "fuzzed value", path.c_str())) {
        profileGetString("general", "KEY", "", out, sizeof out, path.c_str());
        if (std::strcmp(out, "fuzzed value") != 0) {
            __builtin_trap();
        }
    }
    profileWriteString("S", "K", nullptr, path.c_str());
    profileWriteString("s", nullptr, nullptr, path.c_str());
    std::remove(path.c_str());
    return 0;
}
