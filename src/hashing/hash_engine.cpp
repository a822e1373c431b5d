/*
 * Hashes one file in a single pass over its blocks, which come either straight from the file
 * (FileFeed) or from the read-ahead worker's slots (AheadFeed), both behind the BlockFeed
 * interface that pass() drives. hashFile computes MD5, SHA1 and CRC-32 on this thread.
 * hashReadAhead leaves SHA1, CRC-32 and sometimes MD5 to the worker, and falls back to hashFile
 * when either side lacks a hash object. begin() clears the per-file state (failure, leading bytes,
 * opened status) before each pass, and the public accessors report that state afterwards.
 */
#include "hashing/hash_engine.h"

#include <algorithm>

#include "hashing/crc32.h"
#include "os/message_pump.h"
#include "os/system_error.h"

// The worker's blocks are the engine's, so progress comes at the same places.
static_assert(ReadAheadSlot::kBlockSize == HashEngine::kBlockSize, "one block size");

namespace {

// Blocks read from the file on this thread.
class FileFeed : public HashEngine::BlockFeed {
public:
    explicit FileFeed(InputFileSource& files) : files(files) {}

    bool open(const char* path, uint64_t& size, uint32_t& error) override {
        // The error code is taken at once, before any other call can overwrite it.
        if (!files.open(file, path)) {
            error = lastErrorCode();
            return false;
        }
        size = file.size();
        return true;
    }

    bool openedStatus(FileStatus& status) const override { return file.openedStatus(status); }

    bool next(const uint8_t*& data, uint32_t& length, uint32_t& error) override {
        // Each read asks for at most one block; a successful read of length 0 marks the end, which
        // pass() treats as the end of the file.
        if (!files.readBlock(file, HashEngine::kBlockSize, data, length)) {
            error = lastErrorCode();
            return false;
        }
        return true;
    }

private:
    InputFileSource& files;
    InputFile file;
};

// Blocks the read-ahead worker read, slot by slot; holds the file's current
// slot until it goes.
class AheadFeed : public HashEngine::BlockFeed {
public:
    // Taking the first slot here waits until the worker has published it; the destructor releases
    // whichever slot is held, so every take is paired with one release.
    explicit AheadFeed(ReadAhead& ahead) : ahead(ahead), slot(&ahead.take()) {}
    ~AheadFeed() override { ahead.release(); }

    // Takes the file's remaining slots unread, for a file hashed elsewhere.
    void skipRest() {
        // The loop stops holding the file's last slot, which the destructor releases.
        while (!slot->last) {
            ahead.release();
            slot = &ahead.take();
        }
    }

    // The worker already opened the file, so the path is unused. The status is copied now because
    // only the file's first slot carries it.
    bool open(const char*, uint64_t& size, uint32_t& error) override {
        if (slot->openFailed) {
            error = slot->error;
            return false;
        }
        size = slot->fileSize;
        status = slot->status;
        statusKnown = slot->statusKnown;
        return true;
    }

    bool openedStatus(FileStatus& known) const override {
        known = status;
        return statusKnown;
    }

    bool next(const uint8_t*& data, uint32_t& length, uint32_t& error) override {
        // This is a loop, not an if, so that a slot whose blocks are all used moves on to the next
        // one before reading. A slot filled with 16 blocks is released after its 16th block, and
        // the next take continues the same file.
        while (block == slot->blockCount) {
            if (slot->last) {
                // Only a failed read ends a file's blocks without its final
                // empty read.
                error = slot->error;
                return false;
            }
            ahead.release();
            slot = &ahead.take();
            block = 0;
            offset = 0;
        }
        // Blocks lie back to back in the slot's data. For lengths 4096, 4096 and 100, the offsets
        // are 0, 4096 and 8192.
        data = slot->data + offset;
        length = slot->lengths[block++];
        offset += length;
        return true;
    }

    const ReadAheadSlot& current() const { return *slot; }

private:
    ReadAhead& ahead;
    const ReadAheadSlot* slot;
    FileStatus status = {};
    bool statusKnown = false;
    uint32_t block = 0;
    uint32_t offset = 0;
};

}  // namespace

HashEngine::HashEngine(CryptoService& crypto, InputFileSource& files)
    : crypto(crypto), files(files) {}

HashEngine::~HashEngine() {
    releaseContext();
}

uint32_t HashEngine::acquireContext() {
    // When the context is already held, this returns 0 without asking the crypto service again.
    if (cryptContext != 0) {
        return 0;
    }
    return crypto.acquireContext(cryptContext);
}

void HashEngine::releaseContext() {
    if (cryptContext != 0) {
        crypto.releaseContext(cryptContext);
        cryptContext = 0;
    }
}

// Does nothing by default; a subclass overrides it to show progress.
void HashEngine::onProgress(const char*, uint64_t, uint64_t) {}

void HashEngine::begin(FileItem& item) {
    // Digests themselves are not cleared here, only their Ok flags.
    item.md5Ok = 0;
    item.sha1Ok = 0;
    failed = false;
    failure = 0;
    leadingBytes[0] = leadingBytes[1] = 0;
    openedStatus = FileStatus{};
    openedStatusKnown = false;
}

bool HashEngine::pass(const char* path, const int32_t& stopFlag, FileItem& item, BlockFeed& feed,
                      HashObject md5, HashObject sha1, bool withCrc) {
    uint64_t fileSize = 0;
    if (!feed.open(path, fileSize, failure)) {
        failed = true;
        return false;
    }
    openedStatusKnown = feed.openedStatus(openedStatus);
    bool stopped = false;
    // A digest that missed a block would pass for the file's.
    bool md5Fed = true;
    bool sha1Fed = true;
    // The CRC register starts at all ones and is inverted when stored, as CRC-32 requires.
    uint32_t crcRegister = 0xFFFFFFFFu;
    uint64_t bytesDone = 0;
    for (;;) {
        const uint8_t* buffer = nullptr;
        uint32_t length = 0;
        if (!feed.next(buffer, length, failure)) {
            failed = true;
            break;
        }
        // Only the first block is checked. A file of 0 or 1 bytes leaves both bytes 0, so it never
        // counts as possibly executable.
        if (bytesDone == 0 && length >= sizeof leadingBytes) {
            leadingBytes[0] = buffer[0];
            leadingBytes[1] = buffer[1];
        }
        // Progress is reported before the end check, so the final empty read reports bytesDone
        // equal to the whole file.
        onProgress(path, bytesDone, fileSize);
        pumpMessages();
        // The stop flag is set by a handler that ran inside pumpMessages.
        if (stopFlag == 1) {
            stopped = true;
            break;
        }
        if (length == 0) {
            break;
        }
        if (md5 != 0) {
            // hashData is still called after a failure, but the && keeps the flag false from then
            // on.
            md5Fed = crypto.hashData(md5, buffer, length) && md5Fed;
        }
        if (sha1 != 0) {
            sha1Fed = crypto.hashData(sha1, buffer, length) && sha1Fed;
        }
        if (withCrc) {
            crcRegister = updateCrc32(crcRegister, buffer, length);
        }
        bytesDone += length;
    }

    // Digests of the part before a failed read would pass for the file's.
    if (!failed) {
        if (md5 != 0) {
            item.md5Ok = crypto.getHashValue(md5, item.md5, kMd5Length) && md5Fed;
        }
        if (sha1 != 0) {
            item.sha1Ok = crypto.getHashValue(sha1, item.sha1, kSha1Length) && sha1Fed;
        }
        if (withCrc) {
            item.crc32 = ~crcRegister;
        }
    } else {
        item.md5Ok = 0;
        item.sha1Ok = 0;
    }
    return stopped;
}

void HashEngine::hashFile(const char* path, const int32_t& stopFlag, FileItem& item) {
    // The context error is kept for the case where neither hash object can be created, since it
    // explains that better than the last error.
    const uint32_t contextError = acquireContext();
    begin(item);
    const HashObject md5 = crypto.createHash(cryptContext, HashAlgorithm::md5);
    const HashObject sha1 = crypto.createHash(cryptContext, HashAlgorithm::sha1);
    // With only one of the two objects, the pass still runs, and only that digest can come out Ok.
    if (md5 == 0 && sha1 == 0) {
        failed = true;
        failure = contextError != 0 ? contextError : lastErrorCode();
        return;
    }
    {
        // The braces end the feed's life before the hash objects are destroyed.
        FileFeed feed(files);
        pass(path, stopFlag, item, feed, md5, sha1, true);
    }
    if (md5 != 0) {
        crypto.destroyHash(md5);
    }
    if (sha1 != 0) {
        crypto.destroyHash(sha1);
    }
}

void HashEngine::hashReadAhead(const char* path, const int32_t& stopFlag, FileItem& item,
                               ReadAhead& ahead) {
    acquireContext();
    begin(item);
    AheadFeed feed(ahead);
    // The worker hashes MD5 only for a file that fits one slot; otherwise this thread adds it.
    const bool callerMd5 = !feed.current().withMd5;
    const HashObject md5 = callerMd5 ? crypto.createHash(cryptContext, HashAlgorithm::md5) : 0;
    // Either side lacks a hash object: this thread does it all, as it would
    // alone, so a missing digest fails the same way.
    if (feed.current().unavailable || (callerMd5 && md5 == 0)) {
        if (md5 != 0) {
            crypto.destroyHash(md5);
        }
        // The worker's slots for this file are consumed unread, so the next file's slots stay in
        // order. hashFile then reads the file again on this thread.
        feed.skipRest();
        hashFile(path, stopFlag, item);
        return;
    }
    // No SHA1 object is passed and CRC is off, because the worker computes both.
    const bool stopped = pass(path, stopFlag, item, feed, md5, 0, false);
    if (md5 != 0) {
        crypto.destroyHash(md5);
    }
    // After a full pass, the held slot is the file's last, carrying the worker's digests.
    const ReadAheadSlot& last = feed.current();
    if (stopped) {
        // A stopped pass takes none of the worker's digests and gives no MD5 either.
        item.md5Ok = 0;
    } else if (!failed) {
        if (!callerMd5) {
            item.md5Ok = last.md5Ok;
            std::copy(last.md5, last.md5 + kMd5Length, item.md5);
        }
        item.sha1Ok = last.sha1Ok;
        std::copy(last.sha1, last.sha1 + kSha1Length, item.sha1);
        item.crc32 = last.crc32;
    }
}
