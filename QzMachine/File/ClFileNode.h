#pragma once
#include "HostSdk/DVD/DVD.h"

#include <atomic>
#include <cstdint>

// The read buffer of a synchronously opened file; main thread only.
struct ClSyncFileNode
{
    static constexpr uint32_t scBufferSize = 16384;

    uint8_t maBuffer[scBufferSize];
    uint32_t mNextOffset; // next disc offset to read from
    uint32_t mAvailable;  // bytes available in the buffer
    uint32_t mPosition;   // read position in the buffer
    uint8_t mUnreadByte;
    uint8_t mbUnreadValid;
    uint8_t mbEndOfFile;
    uint8_t mbFree;
};

// One file handle: a queued whole-file load or a synchronously opened file.
// Status (a ClFile::eLoadStatus) and size are written by the load thread and
// read by the main thread once the status has left "queued", so they are
// atomic; the file info is guarded by the file-info lock, the queue link by the
// queue lock; the rest is set by the main thread before the node is queued.
struct ClFileNode
{
    static constexpr uint32_t scPathLength = 256;

    ClFileNode* mpNext;         // queue link
    ClSyncFileNode* mpSyncNode; // null for queued loads
    char maFullPath[scPathLength];
    char maName[scPathLength];
    std::atomic<uint32_t> mStatus;
    std::atomic<uint32_t> mSize;
    std::atomic<uint32_t> mTransferred;
    DVDFileInfo mFileInfo;
    uint32_t mOffset; // file offset the read starts at
    int32_t mMaxSize; // most bytes to read into the buffer
    void* mpBuffer;   // 32-byte aligned, room for the length rounded up to 32
    uint8_t mbAllowPartial;
    uint8_t mbFree;
    uint8_t mbOpen;
};

// One disc read of a load or a stream. A failure that is not a drive condition
// may be a one-off, so it is tried again a few times, yielding between tries,
// before its result is returned; a drive condition (DVD_RESULT_RETRY) comes back
// at once for the caller to wait out.
int32_t QzReadFromDisc(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset);

// The priority of the file layer's threads: one step more urgent than the
// calling thread's.
int32_t QzFileThreadPriority();

// Whether reads settle in the call that starts them (ClFile::hostSetLoadsSettle).
bool QzReadsSettle();
