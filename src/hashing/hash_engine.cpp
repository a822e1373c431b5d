#include "hashing/hash_engine.h"

#include "hashing/crc32.h"
#include "os/message_pump.h"
#include "os/system_error.h"

HashEngine::HashEngine(CryptoService& crypto, InputFileSource& files)
    : crypto(crypto), files(files) {}

HashEngine::~HashEngine() {
    releaseContext();
}

uint32_t HashEngine::acquireContext() {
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

void HashEngine::onProgress(const char*, uint64_t, uint64_t) {}

void HashEngine::hashFile(const char* path, const int32_t& stopFlag, FileItem& item) {
    const uint32_t contextError = acquireContext();

    item.md5Ok = 0;
    item.sha1Ok = 0;
    failed = false;
    failure = 0;
    leadingBytes[0] = leadingBytes[1] = 0;
    const HashObject md5 = crypto.createHash(cryptContext, HashAlgorithm::md5);
    const HashObject sha1 = crypto.createHash(cryptContext, HashAlgorithm::sha1);
    if (md5 == 0 && sha1 == 0) {
        failed = true;
        failure = contextError != 0 ? contextError : lastErrorCode();
        return;
    }

    InputFile file;
    if (!files.open(file, path)) {
        failed = true;
        failure = lastErrorCode();
    } else {
        const uint64_t fileSize = file.size();
        uint32_t crcRegister = 0xFFFFFFFFu;
        uint64_t bytesDone = 0;
        for (;;) {
            const uint8_t* buffer = nullptr;
            uint32_t length = 0;
            if (!files.readBlock(file, kBlockSize, buffer, length)) {
                failed = true;
                failure = lastErrorCode();
                break;
            }
            if (bytesDone == 0 && length >= sizeof leadingBytes) {
                leadingBytes[0] = buffer[0];
                leadingBytes[1] = buffer[1];
            }
            onProgress(path, bytesDone, fileSize);
            pumpMessages();
            // The stop flag is set by a handler that ran inside pumpMessages.
            if (stopFlag == 1 || length == 0) {
                break;
            }
            if (md5 != 0) {
                item.md5Ok = crypto.hashData(md5, buffer, length);
            }
            if (sha1 != 0) {
                item.sha1Ok = crypto.hashData(sha1, buffer, length);
            }
            bytesDone += length;
            crcRegister = updateCrc32(crcRegister, buffer, length);
        }
        file.close();

        // Digests of the part before a failed read would pass for the file's.
        if (!failed) {
            if (md5 != 0) {
                item.md5Ok = crypto.getHashValue(md5, item.md5, kMd5Length);
            }
            if (sha1 != 0) {
                item.sha1Ok = crypto.getHashValue(sha1, item.sha1, kSha1Length);
            }
            item.crc32 = ~crcRegister;
        } else {
            item.md5Ok = 0;
            item.sha1Ok = 0;
        }
    }

    if (md5 != 0) {
        crypto.destroyHash(md5);
    }
    if (sha1 != 0) {
        crypto.destroyHash(sha1);
    }
}
