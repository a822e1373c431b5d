#pragma once

#include <cstddef>
#include <cstdint>

class LanguageFile;

// Added to a string id, asks for the built-in text even when a language file
// is active (the report list keeps the built-in column titles beside the
// translated ones).
constexpr uint32_t UNTRANSLATED_FLAG = 0x10000;

// Texts of the string table, translated when a language file is active, kept
// in a fixed pool so that every returned pointer stays valid as long as the
// cache lives. When the table or the pool is full, ids not yet cached get an
// empty text.
class StringCache {
public:
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kPoolSize = 32768;

    explicit StringCache(LanguageFile& file) : file(file) {}
    StringCache(const StringCache&) = delete;
    StringCache& operator=(const StringCache&) = delete;

    // Never null; empty when the id has no text or the cache is full. Empty
    // texts are not cached, so they are looked up again at every call.
    const char* get(uint32_t id);

    size_t entryCount() const { return count; }
    size_t bytesUsed() const { return used; }

private:
    struct Entry {
        uint32_t id;
        uint32_t offset;
    };

    LanguageFile& file;
    char pool[kPoolSize];
    Entry entries[kMaxEntries];
    size_t count = 0;
    size_t used = 0;
    char work[4096];
};

// The text of string-table entry `id` through the process-wide cache, which
// lives until the program ends.
const char* getString(uint32_t id);
