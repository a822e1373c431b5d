#pragma once

#include <cstdint>

#include "hashing/file_item.h"
#include "hashing/read_ahead.h"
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

    // hashFile for the oldest file queued on `ahead` whose slots are not
    // taken yet: the same reads, progress calls, message pumping and stop
    // checks, in the same order, on this thread, but the blocks come from
    // the worker, which adds the SHA1 and CRC-32 (and the MD5 of a file that
    // fits one of its slots); this thread adds the MD5 of a larger one.
    // A stopped pass gives no digests and leaves `ahead` unusable. Falls
    // back to hashFile when either side has no hash object.
    void hashReadAhead(const char* path, const int32_t& stopFlag, FileItem& item, ReadAhead& ahead);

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

    CryptoService& cryptoService() { return crypto; }
    InputFileSource& inputFiles() { return files; }

    CryptContext cryptContext = 0;

    // Where a pass's blocks come from: the file, or the read-ahead worker.
    class BlockFeed {
    public:
        virtual ~BlockFeed() = default;
        // False, with the platform's error code in `error`, when the file
        // cannot be opened.
        virtual bool open(const char* path, uint64_t& size, uint32_t& error) = 0;
        // False, with `error`, when a read fails; `length` 0 at the end.
        virtual bool next(const uint8_t*& data, uint32_t& length, uint32_t& error) = 0;
        // After a successful open: the times and size it found, where the
        // platform tells them at no cost.
        virtual bool openedStatus(FileStatus& status) const = 0;
    };

    // The times and size the last pass's open found, where the platform
    // tells them at no cost; false when it did not, or the file did not open.
    bool lastOpenedStatus(FileStatus& status) const {
        status = openedStatus;
        return openedStatusKnown;
    }

private:
    void begin(FileItem& item);
    // Reads every block from `feed`, showing progress and pumping messages
    // between blocks; hashes each block into `md5` and, when given, `sha1`
    // and the CRC. Returns whether the pass was stopped.
    bool pass(const char* path, const int32_t& stopFlag, FileItem& item, BlockFeed& feed,
              HashObject md5, HashObject sha1, bool withCrc);

    uint8_t leadingBytes[2] = {};
    FileStatus openedStatus = {};
    bool openedStatusKnown = false;
    bool failed = false;
    uint32_t failure = 0;
    CryptoService& crypto;
    InputFileSource& files;
};
