#include "lang/string_cache.h"

#include <cstring>

#include "lang/language_file.h"
#include "os/builtin_string.h"

const char* StringCache::get(uint32_t id) {
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].id == id) {
            return pool + entries[i].offset;
        }
    }

    // The built-in loader takes 4,095 characters at most, like a translation.
    work[0] = '\0';
    if ((id & UNTRANSLATED_FLAG) != 0) {
        loadBuiltinString(id & 0xFFFF, work, sizeof work);
    } else {
        bool translated = false;
        if (file.isActive()) {
            file.setSection("strings");
            translated = file.lookupTranslation(id, work, sizeof work);
        }
        if (!translated) {
            loadBuiltinString(id, work, sizeof work);
        }
    }

    const size_t length = std::strlen(work);
    if (length == 0 || count >= kMaxEntries || used + length + 2 >= kPoolSize) {
        return "";
    }
    Entry& entry = entries[count++];
    entry.id = id;
    entry.offset = static_cast<uint32_t>(used);
    std::memcpy(pool + used, work, length + 1);
    used += length + 1;
    return pool + entry.offset;
}

const char* getString(uint32_t id) {
    // Allocated on first use and never freed: callers keep the texts until exit.
    static StringCache* cache = new StringCache(languageFile());
    return cache->get(id);
}
