#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "os/crypto_service.h"
#include "os/input_file.h"

// Whether a load run hashes on a second thread: on a machine with two or more
// cores, unless the environment variable CRUMBLEWICK_THREADS is "1" (it may
// also be "2", which asks for the worker even on one core).
bool readAheadWanted();

// A stretch of one queued file's blocks as the worker read them, with the
// worker's share of the digests once the file's blocks end.
struct ReadAheadSlot {
    static constexpr uint32_t kBlockSize = 4096;
    static constexpr uint32_t kBlocks = 16;

    uint32_t blockCount = 0;
    // Each read's length, the final empty read of a file included.
    uint32_t lengths[kBlocks] = {};
    // The file's last slot: its blocks end here, read to the end or not.
    bool last = false;
    // The worker had no hash object for the file and read no block of it;
    // the caller hashes the file itself.
    bool unavailable = false;
    bool openFailed = false;
    bool readFailed = false;
    // The worker thread's error code of a failed open or read.
    uint32_t error = 0;
    // In the file's first slot: its size when it was opened, and its times
    // and size where the open tells them.
    uint64_t fileSize = 0;
    FileStatus status = {};
    bool statusKnown = false;
    // In the file's first slot: the worker hashes the MD5 too, as it does
    // for a file that fits one slot.
    bool withMd5 = false;
    // In the last slot of a file read to its end: the worker's digests.
    uint8_t md5[kMd5Length] = {};
    bool md5Ok = false;
    uint8_t sha1[kSha1Length] = {};
    bool sha1Ok = false;
    uint32_t crc32 = 0;
    uint8_t data[kBlocks * kBlockSize];

    // Everything but the data back as a new slot has it, for the next use.
    void reset() {
        blockCount = 0;
        last = unavailable = openFailed = readFailed = false;
        error = 0;
        fileSize = 0;
        status = FileStatus{};
        statusKnown = withMd5 = md5Ok = sha1Ok = false;
        crc32 = 0;
    }
};

// Reads, SHA1-hashes and CRC-checks the files of a load run on a worker
// thread, in the order they are queued, a bounded number of blocks ahead of
// the caller, who takes each file's blocks in the same order and adds the MD5
// of a file larger than a slot; a smaller one the worker hashes whole. Every slot of every queued
// file is handed over in turn; the caller never waits for a file it did not queue. The worker is
// joined when the object goes, whatever is still queued.
class ReadAhead {
public:
    // More than a load run walks ahead (2.5 MiB): the worker then never
    // waits for a slot while small files it could read are queued, and the
    // caller does not have to read them itself.
    static constexpr size_t kSlots = 40;

    ReadAhead(CryptoService& crypto, InputFileSource& files);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // False when the worker could not be started (no crypto context or no
    // thread): the caller then hashes every file itself.
    bool running() const { return worker.joinable(); }

    void queue(const std::string& path);
    // Files queued that the worker has not read to their end yet.
    size_t backlog() const { return unread.load(std::memory_order_relaxed); }
    // The next slot of the oldest queued file whose slots are not all taken,
    // waiting for the worker when it is not read yet. The caller owns the
    // slot until release().
    const ReadAheadSlot& take();
    void release();
    // Takes and releases the rest of the current file's slots, for a file
    // the caller found it need not hash after all.
    void skipFile();

    // For tests: called by both threads at each hand-over, so a test can
    // vary the schedule. Set it only while no worker runs.
    static void (*onHandOver)();

private:
    void run();
    void readFile(const std::string& path);
    void readOneFile(const std::string& path);
    ReadAheadSlot* freeSlot();
    void publish();
    void handOver() const;

    CryptoService& crypto;
    InputFileSource& files;
    CryptContext context = 0;
    std::unique_ptr<ReadAheadSlot[]> slots;
    InputFile file;  // the worker's, kept from file to file with its buffer

    std::mutex mutex;
    std::condition_variable workerWakes;
    std::condition_variable callerWakes;
    std::deque<std::string> jobs;
    // Slots the worker has filled; read without the lock by a caller about
    // to wait, since the worker is usually only moments behind.
    std::atomic<uint64_t> produced{0};
    std::atomic<size_t> unread{0};
    uint64_t consumed = 0;  // slots the caller has released
    bool quitting = false;
    std::thread worker;
};
