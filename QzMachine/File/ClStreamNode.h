#pragma once
#include "HostSdk/OS/OSCond.h"
#include "HostSdk/OS/OSMutex.h"
#include "HostSdk/OS/OSSemaphore.h"
#include "HostSdk/OS/OSThread.h"

#include <atomic>
#include <cstdint>

// One stream: a reader thread that keeps a ring of six 16 KB buffers filled
// ahead of its consumer, looping back to a chosen offset at the end when asked.
// Every field below the thread is guarded by the access lock. The read event is
// remembered, so a wake-up sent before the reader waits is not lost.
class ClStreamNode
{
public:
    static constexpr uint32_t scBufferCount = 6;
    static constexpr uint32_t scBufferSize = 16384;
    static constexpr uint32_t scStackSize = 64 * 1024;
    static constexpr uint32_t scNameLength = 256;

    // Starts the reader; false when its thread cannot be created.
    bool initialize(int index);
    // One reader run: waits to be woken, then streams the open file, if any.
    void tick();

    void waitSem() { OSWaitSemaphore(&mAccessLock); }
    void postSem() { OSSignalSemaphore(&mAccessLock); }
    void waitReadEvent();
    void setReadEvent();
    void waitCloseEvent() { OSWaitSemaphore(&mCloseEvent); }
    void setCloseEvent() { OSSignalSemaphore(&mCloseEvent); }
    void resetCloseEvent();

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
    uint32_t mStatus;
    uint32_t mFilledCount;
    uint32_t mReadIndex;
    uint32_t mWriteIndex;
    char maName[scNameLength];
    uint8_t mbFree;
    uint8_t mbLoop;
    uint8_t mbConsumerBusy;
    std::atomic<bool> mbStopping;
};

void* QzStreamThreadRoutine(void* node);
