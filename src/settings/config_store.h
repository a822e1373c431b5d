#pragma once

#include <cstddef>
#include <cstdint>

// Typed access to one section of the configuration file, one value per call.
// The same sequence of calls loads or saves: on a save pass the caller's
// variables are written, on a load pass they are filled, with the default
// where the key is missing. Nothing is cached; every call reads or writes
// the file. A store lives on the stack for one pass.
class ConfigStore {
public:
    // A path or section that does not fit its buffer leaves the store without
    // a file: loads give the defaults and saves write nothing, rather than
    // touch a file of a cut name.
    ConfigStore(int32_t saving, const char* filePath, const char* section);
    virtual ~ConfigStore() = default;

    virtual int exchangeLong(const char* key, int32_t& value, int32_t defaultValue);
    // Stored as the integer it holds, normally 0 or 1.
    virtual int exchangeBool(const char* key, int32_t& value, int32_t defaultValue);
    // Saved as signed decimal text; loaded with the platform's integer reading.
    virtual int exchangeDword(const char* key, uint32_t& value, uint32_t defaultValue);
    // A byte block as hex text. Loading returns non-zero only when the key
    // has a non-empty value and leaves `data` untouched otherwise; saving
    // returns whether the write succeeded.
    virtual int exchangeBinary(const char* key, void* data, size_t size);
    // Loading copies at most `maxLength` - 1 characters and the terminator.
    virtual int exchangeString(const char* key, char* text, const char* defaultText,
                               size_t maxLength);
    virtual int exchangeWord(const char* key, uint16_t& value, uint16_t defaultValue);
    virtual int exchangeShort(const char* key, int16_t& value, int16_t defaultValue);
    virtual int removeKey(const char* key);

    int32_t saving;
    char filePath[260];
    char section[260];

    // Text sizes of a block's value: the most a save builds and a load reads.
    static const size_t kBinarySaveBuffer = 8193;
    static const size_t kBinaryLoadBuffer = 8192;

private:
    bool hasFile() const { return filePath[0] != '\0' && section[0] != '\0'; }
};
