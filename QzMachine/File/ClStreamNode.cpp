/*
 * Runs the reader side of a stream: a thread sleeps until it is woken, opens the node's file and
 * fills a ring of buffers until the file ends, the stream is closed or a read fails. The consumer
 * takes buffers at mReadIndex while the reader adds them at mWriteIndex, and mFilledCount tells
 * both how many are ready. The access lock guards this shared state but is not held during disc
 * reads. Two signals join the sides: the read event wakes the reader, and the close event tells
 * close that the reader is done with the stream.
 */
#include "QzMachine/File/ClStreamNode.h"

#include "HostSdk/DVD/DVD.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/File/ClFileNode.h"
#include "QzMath/QzString.h"

#include <cstring>

bool ClStreamNode::initialize(int index)
{
    mIndex = uint32_t(index);
    mStreamId = 0;
    mbStopping.store(false);
    mWakesSent.store(0);
    mIdleAt.store(0);
    mWakesSeen = 0;
    // The thread is created suspended and resumed last, so the reader first runs when the locks,
    // events and fields it uses are set up.
    if (!OSCreateThread(&mThread, QzStreamThreadRoutine, this, maThreadStack, scStackSize, QzFileThreadPriority()))
    {
        return false;
    }
    OSInitSemaphore(&mAccessLock, 1);
    OSInitMutex(&mReadEventMutex);
    OSInitCond(&mReadEventCond);
    OSInitSemaphore(&mCloseEvent, 0);
    mLoopOffset = 0;
    mResumeAt = 0;
    mStatus = ClFile::eStreamIdle;
    std::memset(maBufferSizes, 0, sizeof(maBufferSizes));
    mFilledCount = 0;
    mReadIndex = 0;
    mWriteIndex = 0;
    maPath[0] = '\0';
    mbFree = 1;
    mbLoop = 0;
    mbConsumerBusy = 0;
    OSResumeThread(&mThread);
    return true;
}

void ClStreamNode::open(uint32_t id, const char* root, const char* name)
{
    waitSem();
    mStreamId = id;
    mLoopOffset = 0;
    mResumeAt = 0;
    mStatus = ClFile::eStreamOpened;
    mFilledCount = 0;
    mReadIndex = 0;
    mWriteIndex = 0;
    QzStrcpy(maPath, sizeof(maPath), root);
    // Marks where the name starts behind the root, for the error message: with root "data/" the
    // offset is 5. Converting slashes keeps the length, so it stays valid.
    mNameOffset = uint32_t(std::strlen(maPath));
    QzStrcat(maPath, sizeof(maPath), name);
    QzConvertSlashes(maPath);
    mbFree = 0;
    mbLoop = 0;
    mbConsumerBusy = 0;
    // A close signal left from the node's last stream must not end this
    // stream's close early.
    resetCloseEvent();
    postSem();
    setReadEvent();
}

// Blocks until the reader has let go of the stream. A finished reader has already left its close
// signal, so the wait ends at once; otherwise the reader may be asleep on a full ring and must be
// woken to notice mbFree.
void ClStreamNode::close()
{
    waitSem();
    const bool finished = mStatus == uint32_t(ClFile::eStreamFinished);
    mbFree = 1;
    mStreamId = 0;
    postSem();
    if (!finished)
    {
        setReadEvent();
    }
    waitCloseEvent();
}

void ClStreamNode::waitReadEvent()
{
    // Publishes how many wake-ups have been dealt with before sleeping, which is what lets a
    // settling caller tell that its own wake-up was handled.
    mIdleAt.store(mWakesSeen);
    OSLockMutex(&mReadEventMutex);
    OSWaitCond(&mReadEventCond, &mReadEventMutex);
    OSUnlockMutex(&mReadEventMutex);
    // One remembered signal stands for every wake-up sent before it was taken.
    mWakesSeen = mWakesSent.load();
}

void ClStreamNode::setReadEvent()
{
    OSLockMutex(&mReadEventMutex);
    mWakesSent.fetch_add(1);
    OSSignalCond(&mReadEventCond);
    OSUnlockMutex(&mReadEventMutex);
}

void ClStreamNode::resetCloseEvent()
{
    // The semaphore counts, and a wake-up that finds the stream already finished posts once more,
    // so it is drained to zero rather than taken once.
    while (OSTryWaitSemaphore(&mCloseEvent) > 0)
    {
    }
}

void ClStreamNode::tick()
{
    waitReadEvent();

    // The close signal is given under the access lock, so that an open, which
    // clears old close signals under the same lock, never sees a stale one.
    char path[scNameLength];
    waitSem();
    if (mbFree || mStatus == uint32_t(ClFile::eStreamFinished))
    {
        setCloseEvent();
        postSem();
        return;
    }
    QzStrcpy(path, sizeof(path), maPath);
    const uint32_t nameOffset = mNameOffset;
    const uint32_t start = mResumeAt;
    mResumeAt = 0;
    postSem();

    DVDFileInfo info;
    const int32_t entry = DVDConvertPathToEntrynum(path);
    if (entry < 0 || !DVDFastOpen(entry, &info))
    {
        waitSem();
        mStatus = ClFile::eStreamNotFound;
        setCloseEvent();
        postSem();
        return;
    }

    const uint32_t length = info.mLength;
    waitSem();
    mStatus = ClFile::eStreamStreaming;
    postSem();
    // A start at or past the end is clamped to the length, so the loop is skipped and the stream
    // finishes at once, as it does for an empty file.
    uint32_t position = start < length ? start : length;
    bool failed = false;
    while (position < length)
    {
        waitSem();
        const uint32_t filled = mFilledCount;
        const bool free = mbFree;
        const uint32_t writeIndex = mWriteIndex;
        postSem();
        if (free)
        {
            break;
        }
        if (filled < scBufferCount)
        {
            const uint32_t rest = length - position;
            const uint32_t chunk = rest < scBufferSize ? rest : scBufferSize;
            // The read length is rounded up to 32 bytes, but position and the stored size use the
            // real count: a last piece of 100 bytes reads 128 and is recorded as 100.
            const int32_t result =
                QzReadFromDisc(&info, maRing[writeIndex], int32_t((chunk + 31) & ~31u), int32_t(position));
            if (result > 0)
            {
                position += chunk;
                // The slot is counted only after its data has arrived, so the consumer never sees
                // a half-filled buffer.
                waitSem();
                maBufferSizes[writeIndex] = chunk;
                mWriteIndex = (writeIndex + 1) % scBufferCount;
                ++mFilledCount;
                const bool loop = mbLoop;
                const uint32_t loopOffset = mLoopOffset;
                postSem();
                // A loop offset outside the file would never reach the end again.
                if (position >= length && loop && loopOffset < length)
                {
                    position = loopOffset;
                }
            }
            else if (result == DVD_RESULT_RETRY)
            {
                // Position has not moved, so the same piece is tried again, and mbFree is checked
                // before each try so that a close still gets through.
                OSYieldThread(); // the drive has a condition; the disc-error screens are up
            }
            else
            {
                failed = true;
                break;
            }
        }
        else
        {
            // The ring is full; endGetStream or close wakes the reader, and the loop then checks
            // both conditions afresh.
            waitReadEvent();
        }
    }
    DVDClose(&info);
    if (failed)
    {
        ClDevConsole::printf("ClFile: {rERROR}: stream {g%s} cannot be read\n", path + nameOffset);
    }
    waitSem();
    mStatus = ClFile::eStreamFinished;
    setCloseEvent();
    postSem();
}

void ClStreamNode::hostStop()
{
    if (!mThread.mpHost)
    {
        return;
    }
    // Set before the wake-up, so that the thread routine sees it when tick returns and leaves its
    // loop; mbFree makes a running tick stop reading.
    mbStopping.store(true);
    waitSem();
    mbFree = 1;
    mStreamId = 0;
    postSem();
    setReadEvent();
    OSJoinThread(&mThread, nullptr);
}

void* QzStreamThreadRoutine(void* node)
{
    ClStreamNode* stream = static_cast<ClStreamNode*>(node);
    while (!stream->mbStopping.load())
    {
        stream->tick();
    }
    return nullptr;
}
