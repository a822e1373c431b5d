#pragma once

#include <cstdint>

#include "hashing/file_item.h"
#include "os/crypto_service.h"
#include "os/input_file.h"

// Computes a file's MD5, SHA1 and CRC-32 in one sequential pass of 4096-byte
// blocks. Between blocks it reports progress and drains the message queue, so
// the single user-interface thread stays responsive and a Stop command can set
// the stop flag while a large file is read.
class HashEngine {
public:
    static constexpr uint32_t kBlockSize = 4096;

    explicit HashEngine(CryptoService& crypto = platformCryptoService(),
                        InputFileSource& files = platformInputFiles());
    virtual ~HashEngine();
    HashEngine(const HashEngine&) = delete;
    HashEngine& operator=(const HashEngine&) = delete;

    // Acquires the crypto context unless it is held already. Returns 0, or the
    // platform's error code while it cannot be had (every call retries).
    uint32_t acquireContext();
    void releaseContext();

    // Writes md5, sha1, md5Ok, sha1Ok and, when the file opens, crc32 of `item`.
    // The caller zeroes the record first; the engine does not clear the
    // digests. A stop flag equal to 1 ends the pass after the current read,
    // without hashing that block; the digests are still finalised. A file
    // that cannot be opened or read to its end gets md5Ok and sha1Ok 0, never
    // digests of the part read, and lastFailed says so.
    void hashFile(const char* path, const int32_t& stopFlag, FileItem& item);

    // Whether the last hashFile could not open, read or hash its file (a
    // Stop is no failure), and the platform's error code then, 0 when none
    // is known.
    bool lastFailed() const { return failed; }
    uint32_t lastFailure() const { return failure; }

    // Called after every successful read, the final empty one included.
    // `bytesDone` counts the bytes hashed before the block just read.
    virtual void onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize);

    // Whether the last file hashed began with the "MZ" of an executable,
    // the only kind of file that can hold a version resource; lets the
    // caller skip looking for one in every other file.
    bool lastFileMayBeExecutable() const {
        return leadingBytes[0] == 'M' && leadingBytes[1] == 'Z';
    }

    CryptContext cryptContext = 0;

private:
    uint8_t leadingBytes[2] = {};
    bool failed = false;
    uint32_t failure = 0;
    CryptoService& crypto;
    InputFileSource& files;
};
