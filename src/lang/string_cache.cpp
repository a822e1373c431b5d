/*
 * Serves string-table texts, translated or built-in, from a per-id cache. get first looks up find,
 * then has load fill the work buffer, and keeps a non-empty result in the pool or else in an
 * overflow entry. getFormat pairs each translation with its built-in text. One cache, made on
 * first use, serves the process.
 */
#include "lang/string_cache.h"

#include <cstring>

#include "lang/format_check.h"
#include "lang/language_file.h"
#include "os/builtin_string.h"

const char* StringCache::find(uint32_t id) const {
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].id == id) {
            return pool + entries[i].offset;
        }
    }
    for (const OverflowEntry& entry : overflow) {
        if (entry.id == id) {
            return entry.text.get();
        }
    }
    return nullptr;
}

void StringCache::load(uint32_t id) {
    // The built-in loader takes 4,095 characters at most, like a translation.
    work[0] = '\0';
    if ((id & UNTRANSLATED_FLAG) != 0) {
        // The flag is stripped only for the lookup, so 0x10005 loads built-in text 5. It is cached
        // under 0x10005, apart from any translation cached under 5.
        loadBuiltinString(id & 0xFFFF, work, sizeof work);
        return;
    }
    bool translated = false;
    if (file.isActive()) {
        file.setSection("strings");
        translated = file.lookupTranslation(id, work, sizeof work);
    }
    if (!translated) {
        loadBuiltinString(id, work, sizeof work);
    }
}

const char* StringCache::get(uint32_t id) {
    if (const char* cached = find(id)) {
        return cached;
    }
    load(id);
    const size_t length = std::strlen(work);
    if (length == 0) {
        return "";
    }
    // A 10-character text needs 11 bytes, yet it goes to the pool only while used + 12 is below
    // 32768.
    if (count < kMaxEntries && used + length + 2 < kPoolSize) {
        Entry& entry = entries[count++];
        entry.id = id;
        entry.offset = static_cast<uint32_t>(used);
        std::memcpy(pool + used, work, length + 1);
        used += length + 1;
        return pool + entry.offset;
    }
    // Kept once per id, so a text asked for again and again costs no more.
    OverflowEntry entry{id, std::unique_ptr<char[]>(new char[length + 1])};
    std::memcpy(entry.text.get(), work, length + 1);
    overflow.push_back(std::move(entry));
    return overflow.back().text.get();
}

const char* StringCache::getFormat(uint32_t id) {
    // Fetched first with the flag, so the built-in and translated versions are cached separately.
    const char* builtin = get(id | UNTRANSLATED_FLAG);
    if ((id & UNTRANSLATED_FLAG) != 0) {
        return builtin;
    }
    const char* text = get(id);
    return formatConversionsMatch(text, builtin) ? text : builtin;
}

namespace {

StringCache& processCache() {
    // Allocated on first use and never freed: callers keep the texts until exit.
    static StringCache* cache = new StringCache(languageFile());
    return *cache;
}

}  // namespace

const char* getString(uint32_t id) {
    return processCache().get(id);
}

const char* getFormatString(uint32_t id) {
    return processCache().getFormat(id);
}
