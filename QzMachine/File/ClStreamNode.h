#pragma once
#include "HostSdk/OS/OSCond.h"
#include "HostSdk/OS/OSMutex.h"
#include "HostSdk/OS/OSSemaphore.h"
#include "HostSdk/OS/OSThread.h"

#include <atomic>
#include <cstdint>

// One stream: a reader thread that keeps a ring of six 16 KB buffers filled
// ahead of its consumer, looping back to a chosen offset at the end when asked.
//
// Threads: the node's own reader thread runs tick(); the main thread (the one
// consumer) makes every other call. Every field below the thread is guarded by
// the access lock, which the reader never holds while it reads the disc; the
// ring buffer at the read index belongs to the consumer, the one at the write
// index to the reader while fewer than six are filled. The read event is
// remembered, so a wake-up sent before the reader waits is not lost; the close
// event is given under the access lock. The reader is idle once it waits for
// the read event with every wake-up sent so far handled (isIdle).
class ClStreamNode
{
public:
    static constexpr uint32_t scBufferCount = 6;
    static constexpr uint32_t scBufferSize = 16384;
    static constexpr uint32_t scStackSize = 64 * 1024;
    static constexpr uint32_t scNameLength = 256;

    // Starts the reader; false when its thread cannot be created. Main thread.
    bool initialize(int index);
    // Makes the node stream the file `name` under `root` as stream `id`, and
    // wakes the reader. Main thread, on a free node; the two fit scNameLength.
    void open(uint32_t id, const char* root, const char* name);
    // Frees the node and returns once its reader has stopped. Main thread.
    void close();
    // One reader run: waits to be woken, then streams the open file, if any.
    // Reader thread.
    void tick();

    void waitSem() { OSWaitSemaphore(&mAccessLock); }
    void postSem() { OSSignalSemaphore(&mAccessLock); }
    void waitReadEvent();
    void setReadEvent();
    void waitCloseEvent() { OSWaitSemaphore(&mCloseEvent); }
    void setCloseEvent() { OSSignalSemaphore(&mCloseEvent); }
    void resetCloseEvent();
    // Whether the reader has done all it was woken for and waits (or is about
    // to) for the next wake-up: the node's fields stand still until one is sent.
    bool isIdle() const { return mIdleAt.load() == mWakesSent.load(); }

    // Host: stops the reader for good and waits for its thread.
    void hostStop();

    alignas(32) uint8_t maThreadStack[scStackSize];
    alignas(32) uint8_t maRing[scBufferCount][scBufferSize];
    uint32_t maBufferSizes[scBufferCount];
    uint32_t mIndex;
    uint32_t mStreamId; // 0 while the node is free
    OSThread mThread;
    OSSemaphore mAccessLock;
    OSMutex mReadEventMutex;
    OSCond mReadEventCond;
    OSSemaphore mCloseEvent;
    uint32_t mLoopOffset;
    uint32_t mResumeAt; // where the reader's next run starts (0: the file's start)
    uint32_t mStatus; // a ClFile::eStreamStatus
    uint32_t mFilledCount;
    uint32_t mReadIndex;
    uint32_t mWriteIndex;
    char maPath[scNameLength]; // the root and the name, as opened
    uint32_t mNameOffset;      // where the name starts in maPath
    uint8_t mbFree;
    uint8_t mbLoop;
    uint8_t mbConsumerBusy;
    std::atomic<bool> mbStopping;
    std::atomic<uint32_t> mWakesSent; // read events set, counted by the consumer
    std::atomic<uint32_t> mIdleAt;    // the wake-ups handled when the reader last waited
    uint32_t mWakesSeen;              // reader only: the wake-ups sent before its last wake
};

void* QzStreamThreadRoutine(void* node);

// The file layer's six stream nodes (ClFileStream.cpp), for ClFile's start-up,
// reset and shutdown; main thread.
// Takes the nodes from arena 1; false when it has no room.
bool QzAllocateStreamNodes();
// Starts every node's reader; false when a thread cannot be created.
bool QzStartStreamNodes();
// Closes every stream that is open.
void QzCloseStreamNodes();
// Host: stops every reader and waits for it.
void QzStopStreamNodes();
// Forgets the nodes after a failed start.
void QzForgetStreamNodes();
