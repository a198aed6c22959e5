/*
 * Serves file requests through integer handles, each an index plus one into a fixed node array, so
 * 0 means no file. load() and reload() fill a node and queue it; the load thread takes the head of
 * the queue, reads into the caller's buffer and stores a final status, which the main thread polls
 * or waits for. open(), read() and close() work at once on the calling thread, through a file node
 * paired with a sync node that buffers one block. initialize() comes first: without nodes load()
 * and open() refuse.
 */
#include "QzMachine/File/ClFile.h"

#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSSemaphore.h"
#include "HostSdk/OS/OSThread.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFileNode.h"
#include "QzMachine/File/ClStreamNode.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/ClWii.h"
#include "QzMath/QzString.h"

#include <atomic>
#include <cstring>
#include <new>

// Loads and synchronous files. Two threads share the file nodes: the main
// thread (requests, polling, synchronous files) and the load thread (one load
// at a time). The queue (head, tail, count, each node's link) is guarded by the
// queue lock; a node's disc file state and the shown node's transfer count by
// the file-info lock. A node's status, size and transferred count are atomic:
// the load thread writes them, and the main thread reads a node's buffer and
// size only once its status has left "queued". The thread node and the shown
// node are atomic pointers the load thread sets and clears.

const bool ClFile::smUsingDisc = true;
const bool ClFile::smDiscIsDVD = true;

namespace
{
constexpr uint32_t scLoadStackSize = 64 * 1024;
// Tries of a read that fails without a drive condition.
constexpr int scReadAttempts = 4;

struct ClFileData
{
    alignas(32) uint8_t maLoadThreadStack[scLoadStackSize];
    OSThread mLoadThread;
    OSSemaphore mQueueLock;
    // Wakes the load thread: one signal for each queued node and one at shutdown.
    OSSemaphore mTickSemaphore;
    OSSemaphore mFileInfoLock;
    char maRoot[ClFileNode::scPathLength];
    ClSyncFileNode* mpSyncNodes;
    ClFileNode* mpFileNodes;
    std::atomic<ClFileNode*> mpShownNode;
    std::atomic<ClFileNode*> mpThreadNode;
    ClFileNode* mpQueueHead;
    ClFileNode* mpQueueTail;
    uint32_t mQueueCount;
    float mLoadThrottle;
    // Host: the threads are running, and the load thread is asked to stop.
    bool mbRunning;
    std::atomic<bool> mbStopping;
};
ClFileData sFileData;
// What a wait for a load runs (ClFile::setLoadTick).
void (*sLoadTick)() = nullptr;

// Handle 3 is node 2. A free node gives null, so a closed handle is as invalid as one out of range
// until the node is handed out again.
ClFileNode* nodeFor(int handle)
{
    ClFileData& data = sFileData;
    if (!data.mpFileNodes || handle < 1 || handle > ClFile::scFileNodeCount)
    {
        return nullptr;
    }
    ClFileNode* node = &data.mpFileNodes[handle - 1];
    return node->mbFree ? nullptr : node;
}

// Name with slashes converted, full path = root + name. False (with a log
// line) when either does not fit the node's buffers.
bool setNames(ClFileNode* node, const char* name)
{
    const char* root = sFileData.maRoot;
    node->maName[0] = '\0';
    node->maFullPath[0] = '\0';
    if (!name)
    {
        return false;
    }
    // Checked before anything is copied, so that a cut path can never name a different file. The
    // >= leaves room for the terminator.
    if (std::strlen(root) + std::strlen(name) >= ClFileNode::scPathLength)
    {
        ClDevConsole::printf("ClFile: {rERROR}: file name too long: %s%s\n", root, name);
        return false;
    }
    QzStrcpy(node->maName, sizeof(node->maName), name);
    QzConvertSlashes(node->maName);
    QzStrcpy(node->maFullPath, sizeof(node->maFullPath), root);
    QzStrcat(node->maFullPath, sizeof(node->maFullPath), node->maName);
    return true;
}

// A node the load thread is still working on is not handed out again until
// it has finished with it. Called under the queue lock.
ClFileNode* takeFreeNode(int& handle)
{
    ClFileData& data = sFileData;
    const ClFileNode* busy = data.mpThreadNode.load();
    for (int i = 0; i < ClFile::scFileNodeCount; ++i)
    {
        ClFileNode* node = &data.mpFileNodes[i];
        // A load can be freed while its read is still running. Handing its node out then would let
        // the old read write its size and status over those of the new load.
        if (node->mbFree && node != busy)
        {
            node->mbFree = 0;
            handle = i + 1;
            return node;
        }
    }
    handle = 0;
    return nullptr;
}

void enqueue(ClFileNode* node)
{
    ClFileData& data = sFileData;
    OSWaitSemaphore(&data.mQueueLock);
    node->mpNext = nullptr;
    if (data.mpQueueTail)
    {
        data.mpQueueTail->mpNext = node;
    }
    else
    {
        data.mpQueueHead = node;
    }
    data.mpQueueTail = node;
    ++data.mQueueCount;
    OSSignalSemaphore(&data.mQueueLock);
    // Signalled only after the node is linked and the lock released, so the woken thread finds the
    // node and need not wait for the lock.
    OSSignalSemaphore(&data.mTickSemaphore);
}

// A freed node leaves the queue, so that a new load cannot link it in twice.
// Called under the queue lock.
void unlinkQueued(ClFileNode* node)
{
    ClFileData& data = sFileData;
    ClFileNode* previous = nullptr;
    for (ClFileNode* it = data.mpQueueHead; it; previous = it, it = it->mpNext)
    {
        if (it == node)
        {
            (previous ? previous->mpNext : data.mpQueueHead) = it->mpNext;
            // Removing the last node moves the tail back to its predecessor, or to null when the
            // queue is now empty; enqueue() takes a null tail as the sign of an empty queue.
            if (data.mpQueueTail == it)
            {
                data.mpQueueTail = previous;
            }
            it->mpNext = nullptr;
            --data.mQueueCount;
            return;
        }
    }
}

// Only a node from open() has a sync node, and only then is the disc file closed here. The disc
// file of a queued load belongs to the load thread, which closes it itself once the read is over.
void freeNode(ClFileNode* node)
{
    ClFileData& data = sFileData;
    if (node->mpSyncNode)
    {
        OSWaitSemaphore(&data.mFileInfoLock);
        if (node->mbOpen)
        {
            DVDClose(&node->mFileInfo);
        }
        std::memset(&node->mFileInfo, 0, sizeof(node->mFileInfo));
        node->mbOpen = 0;
        OSSignalSemaphore(&data.mFileInfoLock);
        ClFileNode* shown = node;
        // Clears the pointer only if it names this node, so another load being shown stays shown.
        data.mpShownNode.compare_exchange_strong(shown, nullptr);
        node->mpSyncNode->mbFree = 1;
        node->mpSyncNode = nullptr;
    }
    OSWaitSemaphore(&data.mQueueLock);
    unlinkQueued(node);
    node->mbFree = 1;
    OSSignalSemaphore(&data.mQueueLock);
}

// The load of one queued node, on the load thread.
void loadNode(ClFileNode* node)
{
    ClFileData& data = sFileData;
    OSWaitSemaphore(&data.mFileInfoLock);
    const int32_t entry = DVDConvertPathToEntrynum(node->maFullPath);
    // A negative entry number means the path is not on the disc; a failed open is reported the
    // same way.
    if (entry < 0 || !DVDFastOpen(entry, &node->mFileInfo))
    {
        OSSignalSemaphore(&data.mFileInfoLock);
        node->mStatus.store(ClFile::eStatusNotFound);
        return;
    }
    node->mbOpen = 1;
    // The lock is released for the read itself, so that tick() can ask for the transferred size
    // while the data is coming in.
    OSSignalSemaphore(&data.mFileInfoLock);

    const uint32_t size = node->mFileInfo.mLength;
    // Published before the read, so that progress has a total to show and a caller whose buffer
    // proves too small can learn the size it needs.
    node->mSize.store(size);
    // A read at or past the end, or of a negative size, reads nothing rather
    // than asking the disc for a length it can never deliver.
    const int64_t rest = int64_t(size) - int64_t(node->mOffset);
    int64_t length = node->mMaxSize < rest ? node->mMaxSize : rest;
    bool readFailed = node->mMaxSize < 0 || rest < 0 || (length > 0 && !node->mpBuffer);
    int32_t result = 0;
    // The disc delivers whole 32-byte blocks, so the buffer needs room for the rounded length:
    // 1000 bytes are read as 1024, and an mMaxSize of 100 as 128. An empty file gives 0, which
    // skips the read and matches the result of 0 below.
    const int32_t rounded = int32_t((length + 31) & ~int64_t(31));
    if (!readFailed && rounded > 0)
    {
        for (;;)
        {
            result = QzReadFromDisc(&node->mFileInfo, node->mpBuffer, rounded, int32_t(node->mOffset));
            // A drive condition clears by itself (the disc-error screens ask
            // for it); a failure that outlived its tries would fail forever.
            if (result != DVD_RESULT_RETRY || data.mbStopping.load())
            {
                // Stopping ends the wait as well, or the join in hostShutdown() would last as long
                // as the drive condition.
                break;
            }
            OSYieldThread();
        }
        readFailed = result < 0;
    }

    OSWaitSemaphore(&data.mFileInfoLock);
    DVDClose(&node->mFileInfo);
    std::memset(&node->mFileInfo, 0, sizeof(node->mFileInfo));
    node->mbOpen = 0;
    OSSignalSemaphore(&data.mFileInfoLock);

    uint32_t status;
    if (readFailed)
    {
        status = ClFile::eStatusReadError;
    }
    else if (uint32_t(node->mMaxSize) < size)
    {
        // The buffer was filled as far as mMaxSize allows, and mbAllowPartial decides whether that
        // is a success. The comparison uses the whole file, not the part behind mOffset: the last
        // 96 bytes of a 4096-byte file, read with an mMaxSize of 96, count as partial.
        status = node->mbAllowPartial ? ClFile::eStatusDone : ClFile::eStatusBufferTooSmall;
    }
    else
    {
        // The result is compared with the rounded length, so a 1000-byte file has to deliver 1024;
        // anything less is an error.
        status = result == rounded ? ClFile::eStatusDone : ClFile::eStatusReadError;
    }
    // Stored last, because a status other than queued tells the main thread that it may use the
    // buffer and the size.
    node->mStatus.store(status);
}

void* QzLoadThreadRoutine(void*)
{
    ClFileData& data = sFileData;
    for (;;)
    {
        OSWaitSemaphore(&data.mTickSemaphore);
        // Tested after each wake-up and before a node is taken, so a shutdown does not work
        // through the rest of the queue.
        if (data.mbStopping.load())
        {
            break;
        }
        if (!data.mpThreadNode.load())
        {
            OSWaitSemaphore(&data.mQueueLock);
            ClFileNode* node = data.mpQueueHead;
            if (node)
            {
                data.mpQueueHead = node->mpNext;
                if (!data.mpQueueHead)
                {
                    data.mpQueueTail = nullptr;
                }
                node->mpNext = nullptr;
                --data.mQueueCount;
                // Set under the same lock as the unlinking, so whoever holds the lock sees the
                // node either still in the queue or already marked as busy.
                data.mpThreadNode.store(node);
                data.mpShownNode.store(node);
            }
            OSSignalSemaphore(&data.mQueueLock);
        }
        ClFileNode* node = data.mpThreadNode.load();
        // The node is null when a queued load was freed before its turn: it left the queue, but
        // its signal remained.
        if (node && node->mStatus.load() == uint32_t(ClFile::eStatusQueued))
        {
            loadNode(node);
        }
        // The shown node is cleared first. settled() waits for the thread node, so when it returns
        // the load is no longer shown either.
        data.mpShownNode.store(nullptr);
        data.mpThreadNode.store(nullptr);
    }
    return nullptr;
}

} // namespace

int32_t QzFileThreadPriority()
{
    // A lower number is a more urgent priority on this OS: a creator at 16 gives 15, so the load
    // thread goes ahead of the thread that started it.
    const int32_t priority = OSGetThreadPriority(OSGetCurrentThread()) - 1;
    return priority < OS_PRIORITY_MIN ? OS_PRIORITY_MIN : priority;
}

int32_t QzReadFromDisc(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset)
{
    int32_t result = DVDReadPrio(info, buffer, length, offset, 2);
    // Makes four tries in all, the first one above the loop. DVD_RESULT_RETRY is handed back at
    // once, since waiting out a drive condition is the caller's part, as in loadNode().
    for (int attempt = 1; attempt < scReadAttempts && result < 0 && result != DVD_RESULT_RETRY; ++attempt)
    {
        OSYieldThread();
        result = DVDReadPrio(info, buffer, length, offset, 2);
    }
    return result;
}

void QzConvertSlashes(char* path)
{
    // A null path is accepted and left alone.
    for (; path && *path; ++path)
    {
        if (*path == '\\')
        {
            *path = '/';
        }
    }
}

void ClFile::setRoot(const char* root)
{
    ClFileData& data = sFileData;
    QzStrcpy(data.maRoot, sizeof(data.maRoot), root && *root ? root : ".");
    QzConvertSlashes(data.maRoot);
    const size_t length = std::strlen(data.maRoot);
    // Names are appended directly to the root, so it needs a closing slash: "data" becomes
    // "data/". The "." used for a null or empty root also keeps this index from falling below
    // zero.
    if (data.maRoot[length - 1] != '/')
    {
        QzStrcat(data.maRoot, sizeof(data.maRoot), "/");
    }
    ClDevConsole::printf("ClFile: Root is {g%s}\n", data.maRoot);
}

const char* ClFile::getRoot()
{
    return sFileData.maRoot;
}

namespace
{
// The nodes, the readers' stacks and their conditions lie in console memory: a
// fresh console (a test's OSInit) stops the threads before clearing it, or
// they would wait on cleared conditions for good and the next shutdown, or a
// reader of the next file layer sharing a node's address, would hang.
void stopBeforeMemoryReset()
{
    ClFileData& data = sFileData;
    // Comes before the pointers are cleared, because the threads use the nodes until they are
    // joined.
    ClFile::hostShutdown();
    data.mpSyncNodes = nullptr;
    data.mpFileNodes = nullptr;
    data.mpShownNode.store(nullptr);
    data.mpThreadNode.store(nullptr);
    data.mpQueueHead = nullptr;
    data.mpQueueTail = nullptr;
    data.mQueueCount = 0;
    QzForgetStreamNodes();
}
} // namespace

bool ClFile::initialize()
{
    ClFileData& data = sFileData;
    // On a repeated call the old threads have to end before their nodes and semaphores are
    // replaced.
    hostShutdown();
    OSHostAddArenaResetHook(stopBeforeMemoryReset);
    ClDevConsole::printf("ClFile: Initialize... ");
    data.mpSyncNodes =
        static_cast<ClSyncFileNode*>(ClMemory::permanentAllocate(sizeof(ClSyncFileNode) * scSyncNodeCount, 32));
    data.mpFileNodes = static_cast<ClFileNode*>(ClMemory::permanentAllocate(sizeof(ClFileNode) * scFileNodeCount, 32));
    const bool streams = QzAllocateStreamNodes();
    if (!data.mpSyncNodes || !data.mpFileNodes || !streams)
    {
        ClDevConsole::printf("{rERROR}: no memory for the file nodes\n");
        data.mpSyncNodes = nullptr;
        data.mpFileNodes = nullptr;
        QzForgetStreamNodes();
        return false;
    }
    for (int i = 0; i < scSyncNodeCount; ++i)
    {
        // The allocation is raw memory, so the nodes are constructed in place before anything
        // reads them.
        new (&data.mpSyncNodes[i]) ClSyncFileNode();
    }
    for (int i = 0; i < scFileNodeCount; ++i)
    {
        new (&data.mpFileNodes[i]) ClFileNode();
    }

    DVDInit();

    // The two locks start at 1, free to take. The tick semaphore starts at 0, so the load thread
    // sleeps until the first request.
    OSInitSemaphore(&data.mQueueLock, 1);
    OSInitSemaphore(&data.mTickSemaphore, 0);
    OSInitSemaphore(&data.mFileInfoLock, 1);
    data.mbStopping.store(false);
    if (!OSCreateThread(&data.mLoadThread, QzLoadThreadRoutine, nullptr, data.maLoadThreadStack, scLoadStackSize,
                        QzFileThreadPriority()))
    {
        ClDevConsole::printf("{rERROR}: cannot create the load thread\n");
        // Null file nodes mark the file layer as unavailable: load(), open(), reset() and
        // nodeFor() test for it.
        data.mpFileNodes = nullptr;
        QzForgetStreamNodes();
        return false;
    }
    // Set as soon as the thread exists, because hostShutdown() does nothing without it and is
    // needed if the stream nodes fail to start.
    data.mbRunning = true;

    for (int i = 0; i < scFileNodeCount; ++i)
    {
        data.mpFileNodes[i].mbFree = 1;
    }
    for (int i = 0; i < scSyncNodeCount; ++i)
    {
        data.mpSyncNodes[i].mbFree = 1;
    }
    if (!QzStartStreamNodes())
    {
        hostShutdown();
        data.mpFileNodes = nullptr;
        QzForgetStreamNodes();
        return false;
    }

    data.mpShownNode.store(nullptr);
    data.mpThreadNode.store(nullptr);
    data.mpQueueHead = nullptr;
    data.mpQueueTail = nullptr;
    data.mQueueCount = 0;
    data.mLoadThrottle = 0.0f;
    ClDevConsole::printf("Ok\n");
    // The thread was created suspended and runs only from here, after the queue and the pointers
    // it reads have been set.
    OSResumeThread(&data.mLoadThread);
    return true;
}

void ClFile::hostShutdown()
{
    ClFileData& data = sFileData;
    if (!data.mbRunning)
    {
        return;
    }
    // The flag goes before the signal, so that the thread finds it set when it wakes.
    data.mbStopping.store(true);
    OSSignalSemaphore(&data.mTickSemaphore);
    // If the stream nodes failed to start, the thread has never been resumed. Without this it
    // could not see the flag, and the join would wait for good.
    OSResumeThread(&data.mLoadThread);
    OSJoinThread(&data.mLoadThread, nullptr);
    QzStopStreamNodes();
    data.mbRunning = false;
}

void ClFile::devInitialize()
{
    // Read for completeness; none of them changes the file layer.
    ClDevConfiguration::get("timeline");
    ClDevConfiguration::get("file_led");
    ClDevConfiguration::get("file_telemetry");
}

void ClFile::reset()
{
    ClFileData& data = sFileData;
    if (!data.mpFileNodes)
    {
        return;
    }
    for (int i = 0; i < scFileNodeCount; ++i)
    {
        // Queued loads, finished loads and open files are all given up, and the handles callers
        // still hold become invalid.
        if (!data.mpFileNodes[i].mbFree)
        {
            freeNode(&data.mpFileNodes[i]);
        }
    }
    data.mpShownNode.store(nullptr);
    QzCloseStreamNodes();
}

void ClFile::tick()
{
    ClFileData& data = sFileData;
    ClFileNode* shown = data.mpShownNode.load();
    if (!shown)
    {
        return;
    }
    OSWaitSemaphore(&data.mFileInfoLock);
    // Checked under the lock, since the load thread may have closed the file after the pointer was
    // read above.
    if (!shown->mbFree && shown->mbOpen)
    {
        shown->mTransferred.store(uint32_t(DVDGetTransferredSize(&shown->mFileInfo)));
    }
    OSSignalSemaphore(&data.mFileInfoLock);
}

void ClFile::setLoadThrottle(float throttle)
{
    sFileData.mLoadThrottle = throttle;
}

namespace
{
std::atomic<bool> sbLoadsSettle{false};

// Returns once the load thread is done with the node: its status and size final,
// and it no longer the load shown on the log page.
int settled(const ClFileNode* node)
{
    for (;;)
    {
        const uint32_t status = node->mStatus.load();
        // The status turns final before the load thread lets go of the node, so the status alone
        // would release the caller while the node is still busy and shown.
        if (status != uint32_t(ClFile::eStatusQueued) && status != uint32_t(ClFile::eStatusInProgress) &&
            sFileData.mpThreadNode.load() != node)
        {
            return int(status);
        }
        OSYieldThread();
    }
}
} // namespace

// While this is on, load() and reload() block until the read is over and return its final status
// instead of eStatusQueued.
void ClFile::hostSetLoadsSettle(bool settle)
{
    sbLoadsSettle.store(settle);
}

bool QzReadsSettle()
{
    return sbLoadsSettle.load();
}

int ClFile::load(const char* name, int maxSize, void* buffer, bool allowPartial, int& handle)
{
    ClFileData& data = sFileData;
    handle = 0;
    if (!data.mpFileNodes)
    {
        return eStatusReadError;
    }
    OSWaitSemaphore(&data.mQueueLock);
    ClFileNode* node = takeFreeNode(handle);
    OSSignalSemaphore(&data.mQueueLock);
    if (!node)
    {
        // Callers never queue this many at once; refuse rather than overrun.
        ClDevConsole::printf("ClFile: {rERROR}: all %d file nodes in use, %s not loaded\n", scFileNodeCount,
                             name ? name : "");
        return eStatusReadError;
    }
    node->mpNext = nullptr;
    node->mpSyncNode = nullptr;
    node->mSize.store(0);
    node->mTransferred.store(0);
    std::memset(&node->mFileInfo, 0, sizeof(node->mFileInfo));
    node->mbOpen = 0;
    node->mOffset = 0;
    node->mMaxSize = maxSize;
    // The buffer stays the caller's and has to last until the load has ended.
    node->mpBuffer = buffer;
    node->mbAllowPartial = allowPartial;
    if (!setNames(node, name))
    {
        // The node stays in use, so the handle is valid, reports this status and has to be closed
        // like that of any other load.
        node->mStatus.store(eStatusNotFound);
        return eStatusNotFound;
    }
    // Set after the other fields and before enqueue(): the load thread may take the node at once,
    // and it passes over one that is not queued.
    node->mStatus.store(eStatusQueued);
    enqueue(node);
    return sbLoadsSettle.load() ? settled(node) : eStatusQueued;
}

// Reads another range of the same file under the same handle, using the path load() left in the
// node. Handles from open() are refused, since their disc file is held open for read().
int ClFile::reload(int handle, int maxSize, void* buffer, int offset, bool allowPartial)
{
    ClFileNode* node = nodeFor(handle);
    if (!node || node->mpSyncNode)
    {
        return eStatusReadError;
    }
    const uint32_t status = node->mStatus.load();
    if (status == uint32_t(eStatusQueued) || status == uint32_t(eStatusInProgress))
    {
        return int(status); // still loading: it cannot be queued twice
    }
    // Refused before the conversion to unsigned, where -1 would become 4294967295.
    if (offset < 0)
    {
        node->mStatus.store(eStatusReadError);
        return eStatusReadError;
    }
    node->mOffset = uint32_t(offset);
    node->mMaxSize = maxSize;
    node->mpBuffer = buffer;
    node->mbAllowPartial = allowPartial;
    node->mTransferred.store(0);
    node->mStatus.store(eStatusQueued);
    enqueue(node);
    return sbLoadsSettle.load() ? settled(node) : eStatusQueued;
}

int ClFile::getStatus(int handle)
{
    const ClFileNode* node = nodeFor(handle);
    // An invalid handle reports an error rather than a waiting state, so a loop that polls it
    // comes to an end.
    return node ? int(node->mStatus.load()) : eStatusReadError;
}

int ClFile::waitForLoad(int handle)
{
    int status = getStatus(handle);
    while (status == eStatusQueued || status == eStatusInProgress)
    {
        if (sLoadTick)
        {
            sLoadTick();
        }
        else
        {
            OSYieldThread();
        }
        // Looked up by handle in each round, because the tick may have closed it; the read error
        // that then comes back ends the wait.
        status = getStatus(handle);
    }
    return status;
}

void ClFile::setLoadTick(void (*tick)())
{
    sLoadTick = tick;
}

int ClFile::getSize(int handle)
{
    const ClFileNode* node = nodeFor(handle);
    return node ? int(node->mSize.load()) : 0;
}

const char* ClFile::getQueueLoadFilename()
{
    const ClFileNode* shown = sFileData.mpShownNode.load();
    return shown ? shown->maName : "";
}

void ClFile::getQueueLoadProgress(int& transferred, int& size)
{
    const ClFileNode* shown = sFileData.mpShownNode.load();
    if (!shown)
    {
        // With nothing loading the progress reads as 1 of 1, complete, and a ratio of the two
        // stays defined.
        transferred = 1;
        size = 1;
        return;
    }
    transferred = int(shown->mTransferred.load());
    size = int(shown->mSize.load());
}

// Builds the same path as setNames(), but on the stack, so it needs no node, opens nothing and
// logs nothing.
bool ClFile::exists(const char* name)
{
    if (!name)
    {
        return false;
    }
    char path[ClFileNode::scPathLength];
    if (std::strlen(sFileData.maRoot) + std::strlen(name) >= sizeof(path))
    {
        return false;
    }
    QzStrcpy(path, sizeof(path), sFileData.maRoot);
    QzStrcat(path, sizeof(path), name);
    QzConvertSlashes(path);
    return DVDConvertPathToEntrynum(path) != -1;
}

int ClFile::open(const char* name)
{
    ClFileData& data = sFileData;
    if (!data.mpFileNodes)
    {
        return 0;
    }
    ClSyncFileNode* sync = nullptr;
    // Sync nodes are used by the main thread alone, so this scan needs no lock, unlike the one for
    // a file node.
    for (int i = 0; i < scSyncNodeCount && !sync; ++i)
    {
        if (data.mpSyncNodes[i].mbFree)
        {
            sync = &data.mpSyncNodes[i];
        }
    }
    if (!sync)
    {
        return 0;
    }
    int handle = 0;
    OSWaitSemaphore(&data.mQueueLock);
    ClFileNode* node = takeFreeNode(handle);
    OSSignalSemaphore(&data.mQueueLock);
    if (!node)
    {
        return 0;
    }
    sync->mNextOffset = 0;
    sync->mAvailable = 0;
    sync->mPosition = 0;
    sync->mUnreadByte = 0;
    sync->mbUnreadValid = 0;
    sync->mbEndOfFile = 0;
    sync->mbFree = 0;

    bool opened = false;
    if (setNames(node, name))
    {
        OSWaitSemaphore(&data.mFileInfoLock);
        std::memset(&node->mFileInfo, 0, sizeof(node->mFileInfo));
        const int32_t entry = DVDConvertPathToEntrynum(node->maFullPath);
        opened = entry >= 0 && DVDFastOpen(entry, &node->mFileInfo);
        node->mbOpen = opened;
        OSSignalSemaphore(&data.mFileInfoLock);
    }
    if (!opened)
    {
        sync->mbFree = 1;
        node->mbFree = 1;
        return 0;
    }
    node->mpNext = nullptr;
    node->mpSyncNode = sync;
    node->mSize.store(node->mFileInfo.mLength);
    node->mOffset = 0;
    node->mMaxSize = 0;
    node->mTransferred.store(0);
    // An open file counts as done, so getStatus() and waitForLoad() return at once for its handle.
    node->mStatus.store(eStatusDone);
    return handle;
}

// Delivers a byte put back by unread() first, then copies out of the block buffer and refills it
// whenever it is used up. The result is true only if all of size arrived; after a short read the
// bytes before the end are in the buffer, but their number is not returned.
bool ClFile::read(int handle, void* buffer, int size)
{
    ClFileNode* node = nodeFor(handle);
    if (!node || !node->mpSyncNode || size < 0 || (size > 0 && !buffer))
    {
        return false;
    }
    ClSyncFileNode* sync = node->mpSyncNode;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int delivered = 0;
    if (sync->mbUnreadValid && size > 0)
    {
        out[delivered++] = sync->mUnreadByte;
        sync->mbUnreadValid = 0;
    }
    const uint32_t fileSize = node->mSize.load();
    while (delivered < size)
    {
        if (sync->mPosition >= sync->mAvailable)
        {
            if (sync->mbEndOfFile)
            {
                break;
            }
            const uint32_t remaining = fileSize > sync->mNextOffset ? fileSize - sync->mNextOffset : 0;
            uint32_t length = ClSyncFileNode::scBufferSize;
            uint32_t useful = length;
            // The last block is read in whole 32-byte units, but only the file's own bytes count:
            // with 100 left, length is 128 and useful 100.
            if (remaining < ClSyncFileNode::scBufferSize)
            {
                length = (remaining + 31) & ~31u;
                useful = remaining;
            }
            int32_t result = 0;
            // If the file ended exactly with the previous block, nothing remains: the disc is not
            // asked, and the end is noted below.
            if (length > 0)
            {
                result = QzDVDRead(&node->mFileInfo, sync->maBuffer, int32_t(length), int32_t(sync->mNextOffset));
            }
            if (result < 0)
            {
                useful = 0; // a failed read ends the file here
            }
            sync->mNextOffset += useful;
            sync->mAvailable = useful;
            sync->mPosition = 0;
            if (useful < ClSyncFileNode::scBufferSize)
            {
                sync->mbEndOfFile = 1;
            }
            // Returns to the loop's tests, so a refill that brought nothing leaves through
            // mbEndOfFile instead of copying zero bytes over and over.
            continue;
        }
        uint32_t count = sync->mAvailable - sync->mPosition;
        if (count > uint32_t(size - delivered))
        {
            count = uint32_t(size - delivered);
        }
        std::memcpy(out + delivered, sync->maBuffer + sync->mPosition, count);
        OSHostNoteWrite(out + delivered, count);
        sync->mPosition += count;
        delivered += int(count);
    }
    if (delivered == size)
    {
        return true;
    }
    // getStatus() goes on reporting the short read, as a later complete read() does not set the
    // status back.
    node->mStatus.store(eStatusShortRead);
    return false;
}

// Holds a single byte: a second call before the next read() replaces the first. It also works at
// the end of the file, since read() delivers this byte ahead of the buffer.
bool ClFile::unread(int handle, unsigned char byte)
{
    ClFileNode* node = nodeFor(handle);
    if (!node || !node->mpSyncNode)
    {
        return false;
    }
    node->mpSyncNode->mUnreadByte = byte;
    node->mpSyncNode->mbUnreadValid = 1;
    return true;
}

// An invalid or already closed handle is accepted, so closing twice does nothing more. A load
// still waiting is taken out of the queue; one already being read runs to its end, and its buffer
// has to last until then.
bool ClFile::close(int& handle)
{
    ClFileNode* node = nodeFor(handle);
    if (node)
    {
        freeNode(node);
    }
    handle = 0;
    return true;
}
