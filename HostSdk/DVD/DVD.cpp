/*
 * Serves disc reads from files in a host folder. A path becomes an entry number, the entry opens
 * into a file info, and reads go through that info's descriptor. Synchronous reads run to the end
 * on the calling thread. Asynchronous ones have no worker thread: they are recorded in the command
 * block and carried out, callback included, by whichever call polls them once the drive, the delay
 * and the hold allow it. The root, the entry table and the test hooks are shared by all files.
 */
#include "HostSdk/DVD/DVD.h"

#include "HostSdk/OS/OSMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The root and entries share one lock and the hold flag has its own, so a read waiting on a hold
// does not block path lookups. The atomics are read without either lock.
struct DVDData
{
    std::mutex mLock; // guards the root and the entry table
    std::string mRoot = "disc";
    std::vector<std::string> mEntries; // host paths, indexed by entry number
    std::atomic<int32_t> mDriveState{DVD_STATE_IDLE};
    std::atomic<uint32_t> mFailCount{0};
    std::atomic<uint32_t> mDelayMs{0};
    std::atomic<uint32_t> mReadCount{0};
    std::mutex mHoldLock;
    std::condition_variable mHoldChanged;
    bool mbHeld = false; // guarded by the hold lock
};

DVDData& dvd()
{
    static DVDData sData;
    return sData;
}

// The steady clock does not jump when the system time is set, so a pending read's ready time stays
// meaningful.
int64_t hostNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        // Only ASCII letters fold; bytes from 128 up, as in UTF-8 names, must match exactly.
        if (ca != cb && !(ca < 128 && cb < 128 && std::tolower(ca) == std::tolower(cb)))
        {
            return false;
        }
    }
    return true;
}

bool isInside(const fs::path& path, const fs::path& root)
{
    auto p = path.begin();
    // Compares whole components, so "/disc2" does not count as inside "/disc" as it would with a
    // plain string prefix.
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
    {
        if (p == path.end() || *p != *r)
        {
            return false;
        }
    }
    return true;
}

// The host path of a disc file, or "" when there is none inside the disc.
std::string resolve(const std::string& rootFolder, const char* path)
{
    if (!path || !*path || path[0] == '/' || path[0] == '\\')
    {
        return std::string();
    }
    std::error_code error;
    // The root has its links resolved too; otherwise the final comparison with the resolved file
    // path could fail for a file that is inside.
    const fs::path root = fs::canonical(rootFolder, error);
    if (error)
    {
        return std::string();
    }
    fs::path current = root;
    const char* p = path;
    while (*p)
    {
        const char* end = p;
        while (*end && *end != '/' && *end != '\\')
        {
            ++end;
        }
        const std::string part(p, end);
        // Steps over one separator. Doubled or trailing separators then give empty parts, which
        // are skipped.
        p = *end ? end + 1 : end;
        if (part.empty() || part == ".")
        {
            continue;
        }
        if (part == "..")
        {
            return std::string();
        }
        fs::path next = current / part;
        // An exact name wins. The folder is scanned only on a miss, and if several names differ
        // only in case, the first one listed is taken.
        if (!fs::exists(next, error))
        {
            next.clear();
            for (fs::directory_iterator it(current, error), last; !error && it != last; it.increment(error))
            {
                if (sameNameIgnoringCase(it->path().filename().string(), part))
                {
                    next = it->path();
                    break;
                }
            }
            if (next.empty())
            {
                return std::string();
            }
        }
        current = next;
    }
    // Links met on the way are resolved only here, so the inside check must use this real path and
    // not `current`.
    const fs::path real = fs::canonical(current, error);
    if (error || !isInside(real, root) || !fs::is_regular_file(real, error))
    {
        return std::string();
    }
    return real.string();
}

bool consumeInjectedFailure()
{
    uint32_t count = dvd().mFailCount.load();
    while (count > 0)
    {
        // A failed exchange reloads the count and the loop tests it again, so one injected failure
        // goes to exactly one read and the count cannot drop below 0.
        if (dvd().mFailCount.compare_exchange_weak(count, count - 1))
        {
            return true;
        }
    }
    return false;
}

bool readsHeld()
{
    std::lock_guard<std::mutex> lock(dvd().mHoldLock);
    return dvd().mbHeld;
}

void waitWhileHeld()
{
    std::unique_lock<std::mutex> lock(dvd().mHoldLock);
    dvd().mHoldChanged.wait(lock, [] { return !dvd().mbHeld; });
}

bool driveHasCondition()
{
    const int32_t state = dvd().mDriveState.load();
    return state != DVD_STATE_IDLE && state != DVD_STATE_BUSY;
}

// Checks a read against the open file: in 32-byte units, ending less than 32
// bytes past the file's end (the rest of the file rounded up, from any offset,
// as a stream that loops back to an unaligned offset reads it).
bool readFits(const DVDFileInfo* info, const void* buffer, int32_t length, int32_t offset)
{
    // Rejects a closed file as well, since its mHostFile is 0.
    if (!info || info->mHostFile <= 0 || !buffer || length < 0 || offset < 0 || (length & 31) != 0)
    {
        return false;
    }
    if (length == 0)
    {
        // An empty read may start anywhere up to the rounded end: for a 100-byte file, up to
        // offset 128.
        return uint64_t(offset) <= ((uint64_t(info->mLength) + 31) & ~uint64_t(31));
    }
    // For a 100-byte file, length 128 from offset 0 fits (128 < 132) but from offset 4 does not
    // (132 < 132). The 64-bit sums cannot overflow.
    return uint64_t(offset) + uint64_t(length) < uint64_t(info->mLength) + 32;
}

// Reads the bytes (zeros behind the file's end), counting them into the block
// as they arrive; spread over the host delay when one is set.
int32_t transfer(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset, bool delayed)
{
    // The field is plain so the block can be cleared with memset; the atomic view lets another
    // thread ask for the progress during the read.
    std::atomic_ref<uint32_t> transferred(info->mCommandBlock.mTransferred);
    transferred.store(0);
    constexpr int32_t scPiece = 64 * 1024;
    const int32_t pieces = std::max(1, (length + scPiece - 1) / scPiece);
    const uint32_t delayMs = delayed ? dvd().mDelayMs.load() : 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < length)
    {
        const int32_t piece = std::min(scPiece, length - done);
        if (delayMs)
        {
            // Splits the delay over the pieces: 100 ms for 160 KB is 3 pieces of about 33 ms each.
            std::this_thread::sleep_for(std::chrono::microseconds(uint64_t(delayMs) * 1000 / pieces));
        }
        const int64_t position = int64_t(offset) + done;
        // The part of this piece the file really holds. With a 100-byte file, offset 96 and length
        // 32, that is 4 bytes, and 28 zeros follow. It is 0 once the position is past the end.
        const int64_t inFile = std::clamp<int64_t>(int64_t(info->mLength) - position, 0, piece);
        int64_t got = 0;
        // pread may return less than asked, so it repeats until the piece is complete. It leaves
        // the descriptor's own position alone, so each read depends only on its offset.
        while (got < inFile)
        {
            const ssize_t n = pread(info->mHostFile - 1, out + done + got, size_t(inFile - got), off_t(position + got));
            if (n <= 0)
            {
                return DVD_RESULT_FATAL_ERROR; // the file shrank or the host failed
            }
            got += n;
        }
        std::memset(out + done + inFile, 0, size_t(piece - inFile));
        OSHostNoteWrite(out + done, size_t(piece));
        done += piece;
        // Published after the bytes are in place, so a reader of this count finds that many bytes
        // ready.
        transferred.store(uint32_t(done));
        // Waits after publishing, so a held read shows its finished piece. This applies after the
        // last piece too.
        waitWhileHeld();
    }
    return length;
}

// One attempt at completing a pending asynchronous read.
void pollAsync(DVDFileInfo* info)
{
    DVDCommandBlock& block = info->mCommandBlock;
    std::atomic_ref<int32_t> state(block.mState);
    // A block that is not busy has nothing pending, which also keeps a finished read from
    // completing twice. The other conditions leave it pending for a later poll.
    if (state.load() != DVD_STATE_BUSY || driveHasCondition() || hostNanoseconds() < block.mReadyTime || readsHeld())
    {
        return;
    }
    int32_t result = DVD_RESULT_FATAL_ERROR;
    // An injected failure is used up when the read completes, not when it is issued.
    if (!consumeInjectedFailure())
    {
        // Not delayed here, because mReadyTime has already made the read wait.
        result = transfer(info, block.mpBuffer, block.mLength, block.mOffset, false);
    }
    // The state is final before the callback runs, so the callback sees a finished block and can
    // start another read on the same file.
    state.store(result >= 0 ? DVD_STATE_IDLE : DVD_STATE_FATAL_ERROR);
    if (block.mCallback)
    {
        const DVDCallback callback = block.mCallback;
        // Cleared before the call; clearing it afterwards would erase the callback of a read
        // started from inside this one.
        block.mCallback = nullptr;
        callback(result, info);
    }
}
} // namespace

void DVDInit()
{
}

int32_t DVDConvertPathToEntrynum(const char* path)
{
    DVDData& data = dvd();
    std::lock_guard<std::mutex> lock(data.mLock);
    // The resolved path is the table's key, so spellings that differ in case or separators share
    // one entry number.
    const std::string host = resolve(data.mRoot, path);
    if (host.empty())
    {
        return -1;
    }
    const auto found = std::find(data.mEntries.begin(), data.mEntries.end(), host);
    if (found != data.mEntries.end())
    {
        return int32_t(found - data.mEntries.begin());
    }
    data.mEntries.push_back(host);
    return int32_t(data.mEntries.size() - 1);
}

bool DVDFastOpen(int32_t entry, DVDFileInfo* fileInfo)
{
    if (!fileInfo)
    {
        return false;
    }
    std::string host;
    {
        DVDData& data = dvd();
        std::lock_guard<std::mutex> lock(data.mLock);
        if (entry < 0 || size_t(entry) >= data.mEntries.size())
        {
            return false;
        }
        // Copies the path so the file can be opened without holding the lock.
        host = data.mEntries[size_t(entry)];
    }
    const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    struct stat status;
    // Offsets and lengths are signed 32-bit values, so larger files are refused.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > INT32_MAX)
    {
        close(fd);
        return false;
    }
    std::memset(fileInfo, 0, sizeof(*fileInfo));
    fileInfo->mLength = uint32_t(status.st_size);
    fileInfo->mEntry = entry;
    // Stored plus one because 0 is a valid descriptor, while a block cleared with memset must read
    // as closed.
    fileInfo->mHostFile = fd + 1;
    return true;
}

int32_t DVDReadPrio(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset, int32_t priority)
{
    (void)priority;
    // Counted before the checks, so refused and failed reads are included.
    dvd().mReadCount.fetch_add(1);
    if (!readFits(fileInfo, buffer, length, offset))
    {
        return DVD_RESULT_FATAL_ERROR;
    }
    // Checked before the injected failures, so a read answered with a retry does not use one up.
    if (driveHasCondition())
    {
        return DVD_RESULT_RETRY;
    }
    if (consumeInjectedFailure())
    {
        return DVD_RESULT_FATAL_ERROR;
    }
    return transfer(fileInfo, buffer, length, offset, true);
}

bool DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority)
{
    (void)priority;
    dvd().mReadCount.fetch_add(1);
    if (!readFits(fileInfo, buffer, length, offset))
    {
        return false;
    }
    DVDCommandBlock& block = fileInfo->mCommandBlock;
    block.mpBuffer = buffer;
    block.mLength = length;
    block.mOffset = offset;
    block.mCallback = callback;
    block.mpFileInfo = fileInfo;
    // Milliseconds to nanoseconds: a delay of 5 adds 5000000.
    block.mReadyTime = hostNanoseconds() + int64_t(dvd().mDelayMs.load()) * 1000000;
    std::atomic_ref<uint32_t>(block.mTransferred).store(0);
    // Set busy only after the other fields are filled, since this is what makes a poll act on
    // them.
    std::atomic_ref<int32_t>(block.mState).store(DVD_STATE_BUSY);
    // With no delay, hold or drive condition the read finishes here, and the callback runs before
    // this function returns. Callers must be ready for that.
    pollAsync(fileInfo);
    return true;
}

int32_t DVDGetCommandBlockStatus(DVDCommandBlock* block)
{
    if (!block)
    {
        return DVD_STATE_FATAL_ERROR;
    }
    // Null until the first asynchronous read on this file info, so there is nothing to poll before
    // then.
    if (block->mpFileInfo)
    {
        pollAsync(block->mpFileInfo);
    }
    // Read after the poll, so a new read started by the callback shows up here instead of the one
    // that ended.
    return std::atomic_ref<int32_t>(block->mState).load();
}

int32_t DVDGetTransferredSize(DVDFileInfo* fileInfo)
{
    return fileInfo ? int32_t(std::atomic_ref<uint32_t>(fileInfo->mCommandBlock.mTransferred).load()) : 0;
}

bool DVDClose(DVDFileInfo* fileInfo)
{
    if (!fileInfo || fileInfo->mHostFile <= 0)
    {
        return false;
    }
    close(fileInfo->mHostFile - 1);
    // Marks the info closed: a second close returns false and later reads are refused.
    fileInfo->mHostFile = 0;
    return true;
}

int32_t DVDGetDriveStatus()
{
    return dvd().mDriveState.load();
}

void DVDHostSetRoot(const char* folder)
{
    DVDData& data = dvd();
    std::lock_guard<std::mutex> lock(data.mLock);
    data.mRoot = folder && *folder ? folder : ".";
    // Numbering starts again at 0, so a number kept from before may come to name a different file.
    // Files already open keep working through their descriptors.
    data.mEntries.clear();
}

std::string DVDHostGetRoot()
{
    DVDData& data = dvd();
    std::lock_guard<std::mutex> lock(data.mLock);
    return data.mRoot;
}

void DVDHostSetDriveStatus(int32_t state)
{
    dvd().mDriveState.store(state);
}
void DVDHostFailNextReads(uint32_t count)
{
    // Replaces the remaining count; it does not add to it.
    dvd().mFailCount.store(count);
}
void DVDHostSetReadDelay(uint32_t milliseconds)
{
    dvd().mDelayMs.store(milliseconds);
}
void DVDHostHoldReads(bool hold)
{
    DVDData& data = dvd();
    {
        // Changed under the lock so that a waiting read cannot miss it between testing the flag
        // and going to sleep.
        std::lock_guard<std::mutex> lock(data.mHoldLock);
        data.mbHeld = hold;
    }
    data.mHoldChanged.notify_all();
}
uint32_t DVDHostGetReadCount()
{
    return dvd().mReadCount.load();
}

void DVDHostResetHooks()
{
    DVDData& data = dvd();
    data.mDriveState.store(DVD_STATE_IDLE);
    data.mFailCount.store(0);
    data.mDelayMs.store(0);
    data.mReadCount.store(0);
    // Goes through the hook, not the bare flag, so that reads waiting on a hold are woken.
    DVDHostHoldReads(false);
}
