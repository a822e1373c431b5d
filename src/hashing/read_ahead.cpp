#include "hashing/read_ahead.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "hashing/crc32.h"
#include "os/system_error.h"

namespace {

constexpr int kSpinsBeforeWait = 40000;
constexpr int kSpinsPerYield = 8000;

// Spins while `waiting` holds, a moment at most, now and then letting another
// thread of this core run: the other side is usually only moments away, and
// sleeping and waking for each small file would cost more than the file.
template <typename Waiting>
void spinWhile(Waiting waiting) {
    for (int spin = 0; spin < kSpinsBeforeWait && waiting(); ++spin) {
        if (spin % kSpinsPerYield == kSpinsPerYield - 1) {
            std::this_thread::yield();
        }
    }
}

}  // namespace

bool readAheadWanted() {
    const char* forced = std::getenv("CRUMBLEWICK_THREADS");
    if (forced != nullptr && std::strcmp(forced, "1") == 0) {
        return false;
    }
    if (forced != nullptr && std::strcmp(forced, "2") == 0) {
        return true;
    }
    return std::thread::hardware_concurrency() >= 2;
}

void (*ReadAhead::onHandOver)() = nullptr;

ReadAhead::ReadAhead(CryptoService& crypto, InputFileSource& files) : crypto(crypto), files(files) {
    // The worker's hash objects come from a context of its own, so no
    // object or context is ever used by two threads.
    if (crypto.acquireContext(context) != 0) {
        context = 0;
        return;
    }
    slots.reset(new (std::nothrow) ReadAheadSlot[kSlots]);
    if (!slots) {
        return;
    }
    // Without a thread (the library says so by throwing) the caller hashes
    // alone, as on one core.
    try {
        worker = std::thread(&ReadAhead::run, this);
    } catch (const std::system_error&) {
    }
}

ReadAhead::~ReadAhead() {
    if (worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quitting = true;
        }
        workerWakes.notify_one();
        worker.join();
    }
    if (context != 0) {
        crypto.releaseContext(context);
    }
}

void ReadAhead::handOver() const {
    if (onHandOver != nullptr) {
        onHandOver();
    }
}

void ReadAhead::queue(const std::string& path) {
    handOver();
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(path);
        ++unread;
    }
    workerWakes.notify_one();
}

const ReadAheadSlot& ReadAhead::take() {
    handOver();
    spinWhile([this] { return produced.load() <= consumed; });
    std::unique_lock<std::mutex> lock(mutex);
    callerWakes.wait(lock, [this] { return consumed < produced; });
    return slots[consumed % kSlots];
}

void ReadAhead::release() {
    handOver();
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++consumed;
    }
    workerWakes.notify_one();
}

void ReadAhead::skipFile() {
    for (;;) {
        const bool last = take().last;
        release();
        if (last) {
            return;
        }
    }
}

ReadAheadSlot* ReadAhead::freeSlot() {
    handOver();
    std::unique_lock<std::mutex> lock(mutex);
    workerWakes.wait(lock, [this] { return quitting || produced - consumed < kSlots; });
    if (quitting) {
        return nullptr;
    }
    ReadAheadSlot& slot = slots[produced % kSlots];
    slot.reset();
    return &slot;
}

void ReadAhead::publish() {
    handOver();
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++produced;
    }
    callerWakes.notify_one();
}

void ReadAhead::run() {
    for (;;) {
        spinWhile([this] { return unread.load() == 0; });
        std::string path;
        {
            std::unique_lock<std::mutex> lock(mutex);
            workerWakes.wait(lock, [this] { return quitting || !jobs.empty(); });
            if (quitting) {
                return;
            }
            path = std::move(jobs.front());
            jobs.pop_front();
        }
        readFile(path);
    }
}

void ReadAhead::readFile(const std::string& path) {
    readOneFile(path);
    --unread;
}

void ReadAhead::readOneFile(const std::string& path) {
    ReadAheadSlot* slot = freeSlot();
    if (slot == nullptr) {
        return;
    }
    const HashObject sha1 = crypto.createHash(context, HashAlgorithm::sha1);
    if (sha1 == 0) {
        slot->unavailable = true;
        slot->last = true;
        publish();
        return;
    }
    if (!files.open(file, path.c_str())) {
        slot->openFailed = true;
        slot->error = lastErrorCode();
        slot->last = true;
        crypto.destroyHash(sha1);
        publish();
        return;
    }
    slot->fileSize = file.size();
    slot->statusKnown = file.openedStatus(slot->status);
    // A small file is hashed whole here, so the caller, busy with other
    // files meanwhile, only takes the results; a larger one leaves its MD5
    // to the caller, which it keeps level with the worker.
    HashObject md5 = 0;
    if (slot->fileSize <= sizeof slot->data) {
        md5 = crypto.createHash(context, HashAlgorithm::md5);
        if (md5 == 0) {
            file.close();
            crypto.destroyHash(sha1);
            slot->unavailable = true;
            slot->last = true;
            publish();
            return;
        }
        slot->withMd5 = true;
    }

    bool md5Fed = true;
    bool sha1Fed = true;
    uint32_t crcRegister = 0xFFFFFFFFu;
    uint32_t offset = 0;
    bool quit = false;
    for (;;) {
        const uint8_t* buffer = nullptr;
        uint32_t length = 0;
        if (!files.readBlock(file, ReadAheadSlot::kBlockSize, buffer, length)) {
            slot->readFailed = true;
            slot->error = lastErrorCode();
            slot->last = true;
            break;
        }
        std::memcpy(slot->data + offset, buffer, length);
        slot->lengths[slot->blockCount++] = length;
        if (length == 0) {
            slot->last = true;
            break;
        }
        if (md5 != 0) {
            md5Fed = crypto.hashData(md5, buffer, length) && md5Fed;
        }
        sha1Fed = crypto.hashData(sha1, buffer, length) && sha1Fed;
        crcRegister = updateCrc32(crcRegister, buffer, length);
        offset += length;
        if (slot->blockCount == ReadAheadSlot::kBlocks) {
            publish();
            slot = freeSlot();
            if (slot == nullptr) {
                quit = true;
                break;
            }
            offset = 0;
        }
    }
    file.close();

    if (!quit) {
        if (!slot->readFailed) {
            // A digest that missed a block would pass for the file's.
            if (md5 != 0) {
                slot->md5Ok = crypto.getHashValue(md5, slot->md5, kMd5Length) && md5Fed;
            }
            slot->sha1Ok = crypto.getHashValue(sha1, slot->sha1, kSha1Length) && sha1Fed;
            slot->crc32 = ~crcRegister;
        }
        publish();
    }
    if (md5 != 0) {
        crypto.destroyHash(md5);
    }
    crypto.destroyHash(sha1);
}
