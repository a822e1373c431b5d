/*
 * Reads and writes typed values in one section of a profile file, and `saving` decides on each
 * call whether to load or save. Every integer form goes through exchangeDword, which stores
 * decimal text; byte blocks go through the hex text of hex_block; strings pass straight through.
 * Only exchangeBinary reports failure; the other calls return 1 whatever happens.
 */
#include "settings/config_store.h"

#include <cstdio>
#include <cstring>

#include "os/profile_file.h"
#include "settings/hex_block.h"

namespace {

void copyWhole(char* out, size_t size, const char* text) {
    // A null text is given the length `size`, which takes the empty branch, as does a text too
    // long for the buffer.
    const size_t length = text != nullptr ? std::strlen(text) : size;
    if (length >= size) {
        out[0] = '\0';
        return;
    }
    std::memcpy(out, text, length + 1);
}

}  // namespace

ConfigStore::ConfigStore(int32_t saving, const char* filePath, const char* section)
    : saving(saving) {
    copyWhole(this->filePath, sizeof this->filePath, filePath);
    copyWhole(this->section, sizeof this->section, section);
}

int ConfigStore::exchangeLong(const char* key, int32_t& value, int32_t defaultValue) {
    uint32_t word = static_cast<uint32_t>(value);
    const int result = exchangeDword(key, word, static_cast<uint32_t>(defaultValue));
    value = static_cast<int32_t>(word);
    return result;
}

int ConfigStore::exchangeBool(const char* key, int32_t& value, int32_t defaultValue) {
    uint32_t word = static_cast<uint32_t>(value);
    const int result = exchangeDword(key, word, static_cast<uint32_t>(defaultValue));
    value = static_cast<int32_t>(word);
    return result;
}

int ConfigStore::exchangeDword(const char* key, uint32_t& value, uint32_t defaultValue) {
    if (saving != 0) {
        if (hasFile()) {
            char text[16];
            // Saved as signed text: 4294967295 becomes "-1", which the signed load reads back as
            // -1 and the cast turns into 4294967295 again.
            std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(value));
            profileWriteString(section, key, text, filePath);
        }
    } else {
        // Without a file the default is taken, so a load still sets every value.
        value = hasFile()
                    ? profileGetInt(section, key, static_cast<int32_t>(defaultValue), filePath)
                    : defaultValue;
    }
    return 1;
}

int ConfigStore::exchangeBinary(const char* key, void* data, size_t size) {
    if (saving != 0) {
        char text[kBinarySaveBuffer];
        // A block longer than the buffer holds (2731 bytes for 8193 characters) is cut by
        // encodeHexBlock.
        encodeHexBlock(static_cast<const uint8_t*>(data), size, text, sizeof text);
        return hasFile() && profileWriteString(section, key, text, filePath) ? 1 : 0;
    }
    char text[kBinaryLoadBuffer];
    if (!hasFile() || profileGetString(section, key, "", text, sizeof text, filePath) == 0) {
        return 0;
    }
    // The 1 returned does not tell how many bytes were filled; a short value fills only the
    // leading bytes.
    decodeHexBlock(text, static_cast<uint8_t*>(data), size);
    return 1;
}

int ConfigStore::exchangeString(const char* key, char* text, const char* defaultText,
                                size_t maxLength) {
    if (saving != 0) {
        if (hasFile()) {
            profileWriteString(section, key, text, filePath);
        }
    } else if (maxLength != 0) {
        if (hasFile()) {
            profileGetString(section, key, defaultText, text, maxLength, filePath);
        } else {
            // Without a file the default is taken as the platform would, cut alike.
            const size_t length = std::strlen(defaultText != nullptr ? defaultText : "");
            // Example: maxLength 4 and the default "abcdef" keep "abc" and the terminator.
            const size_t kept = length < maxLength ? length : maxLength - 1;
            std::memmove(text, defaultText != nullptr ? defaultText : "", kept);
            text[kept] = '\0';
        }
    }
    return 1;
}

int ConfigStore::exchangeWord(const char* key, uint16_t& value, uint16_t defaultValue) {
    uint32_t word = value;
    const int result = exchangeDword(key, word, defaultValue);
    // Only the low 16 bits survive: a stored 70000 loads as 4464.
    value = static_cast<uint16_t>(word & 0xFFFF);
    return result;
}

int ConfigStore::exchangeShort(const char* key, int16_t& value, int16_t defaultValue) {
    int32_t word = value;
    const int result = exchangeLong(key, word, defaultValue);
    // The low 16 bits are read as signed: a stored 65535 loads as -1.
    value = static_cast<int16_t>(static_cast<uint16_t>(word & 0xFFFF));
    return result;
}

int ConfigStore::removeKey(const char* key) {
    if (hasFile()) {
        profileWriteString(section, key, nullptr, filePath);
    }
    return 1;
}
