// Feeds arbitrary bytes to the language-file lookup as a language file, and
// to the format check as formats: every text the program formats with must
// come out as one that reads the built-in text's arguments, and formatting
// with it must not fault.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "lang/format_check.h"
#include "lang/language_file.h"
#include "lang/string_cache.h"
#include "os/builtin_string.h"
#include "resource_ids.h"

namespace {

// Formats `format` with the arguments the program passes for `id`.
void formatLikeTheProgram(uint32_t id, const char* format) {
    char out[512];
    switch (id) {
        case IDS_LOADING:
            std::snprintf(out, sizeof out, format, "C:\\some\\path.txt");
            break;
        case IDS_LOADING_PERCENT:
            std::snprintf(out, sizeof out, format, 42, "C:\\some\\path.txt");
            break;
        default:
            std::snprintf(out, sizeof out, format, 7);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/crumblewick-language-fuzz-" + std::to_string(getpid());
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The input as two formats, split at the first line end: neither may
    // fault the check, and one it accepts reads what the other reads.
    const size_t split = input.find('\n');
    const std::string first = input.substr(0, split);
    const std::string second = split == std::string::npos ? "" : input.substr(split + 1);
    if (formatConversionsMatch(first.c_str(), second.c_str()) &&
        !formatConversionsMatch(second.c_str(), first.c_str())) {
        __builtin_trap();
    }

    // The input as a language file, with a fresh cache each run.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    LanguageFile language;
    language.load(path.c_str());
    StringCache cache(language);
    static const uint32_t formatIds[] = {IDS_FILE_COUNT, IDS_SELECTED_COUNT, IDS_CRYPTO_ERROR,
                                         IDS_LOADING, IDS_LOADING_PERCENT};
    for (uint32_t id : formatIds) {
        const char* format = cache.getFormat(id);
        char builtin[4096];
        loadBuiltinString(id, builtin, sizeof builtin);
        if (!formatConversionsMatch(format, builtin)) {
            __builtin_trap();
        }
        formatLikeTheProgram(id, format);
        // The candidate as a format against every built-in one.
        if (formatConversionsMatch(first.c_str(), builtin)) {
            formatLikeTheProgram(id, first.c_str());
        }
    }
    // Every text of the string table, and a few ids around it: a text the
    // program has is never lost, however full the cache.
    static const uint32_t ranges[][2] = {
        {1, 17}, {500, 508}, {600, 602}, {1000, 1013}, {1100, 1104}};
    for (const auto& range : ranges) {
        for (uint32_t id = range[0]; id < range[1]; ++id) {
            const char* text = cache.get(id);
            char builtin[4096];
            if (text == nullptr ||
                (text[0] == '\0' && loadBuiltinString(id, builtin, sizeof builtin) > 0)) {
                __builtin_trap();
            }
        }
    }
    std::remove(path.c_str());
    return 0;
}
