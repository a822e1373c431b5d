#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class LanguageFile;

// Added to a string id, asks for the built-in text even when a language file
// is active (the report list keeps the built-in column titles beside the
// translated ones).
constexpr uint32_t UNTRANSLATED_FLAG = 0x10000;

// Texts of the string table, translated when a language file is active, kept
// in a fixed pool so that every returned pointer stays valid as long as the
// cache lives. When the table or the pool is full, a text is kept in a list
// of its own instead, which lives as long as the cache: long translations
// must not leave later texts (column titles, say) empty.
class StringCache {
public:
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kPoolSize = 32768;

    explicit StringCache(LanguageFile& file) : file(file) {}
    StringCache(const StringCache&) = delete;
    StringCache& operator=(const StringCache&) = delete;

    // Never null; empty only when the id has no text. Empty texts are not
    // cached, so they are looked up again at every call.
    const char* get(uint32_t id);
    // For a text used as a printf format: the translation only when it reads
    // the same arguments as the built-in text (formatConversionsMatch), else
    // the built-in text, so a language file can never make printf read
    // arguments that are not there or write through them.
    const char* getFormat(uint32_t id);

    // Texts in the pool, the pool's bytes in use, and texts kept outside it.
    size_t entryCount() const { return count; }
    size_t bytesUsed() const { return used; }
    size_t overflowCount() const { return overflow.size(); }

private:
    struct Entry {
        uint32_t id;
        uint32_t offset;
    };
    struct OverflowEntry {
        uint32_t id;
        std::unique_ptr<char[]> text;
    };

    // The cached text of `id`, or null.
    const char* find(uint32_t id) const;
    // Fills `work` with the text of `id`, translated unless the flag says not.
    void load(uint32_t id);

    LanguageFile& file;
    char pool[kPoolSize];
    Entry entries[kMaxEntries];
    size_t count = 0;
    size_t used = 0;
    char work[4096];
    std::vector<OverflowEntry> overflow;
};

// The text of string-table entry `id` through the process-wide cache, which
// lives until the program ends.
const char* getString(uint32_t id);
// getString for a text that is passed to printf as its format (see
// StringCache::getFormat). Every caller that formats with a string-table text
// gets it here.
const char* getFormatString(uint32_t id);
