/*
 * Hands disc files to the main thread piece by piece while reader threads load them. openStream
 * claims a free node and returns an id, and every later call looks its node up by that id. A
 * consumer asks beginGetStream for the size of the oldest filled buffer, takes its bytes through
 * getStream, then calls endGetStream, which frees the slot and wakes the reader to refill it. The
 * nodes must be allocated and then started before the first open. Node fields shared with a reader
 * are touched between waitSem and postSem.
 */
#include "QzMachine/File/ClFile.h"

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFileNode.h"
#include "QzMachine/File/ClStreamNode.h"
#include "QzMachine/Memory/ClMemoryArena1.h"

#include <cstring>
#include <new>

// The stream calls of ClFile and the six stream nodes behind them. Every call
// here is made on the main thread, the streams' one consumer; each node's
// reader thread shares only the node's own fields, under its access lock.

namespace
{
struct ClStreamData
{
    ClStreamNode* mpNodes;
    uint32_t mNextId;
};
ClStreamData sStreamData;

// A closed node has stream id 0, so 0 is refused first; otherwise it would match a node that holds
// no stream. An id stops resolving as soon as its stream is closed.
ClStreamNode* streamFor(int id)
{
    ClStreamData& data = sStreamData;
    if (id == 0 || !data.mpNodes)
    {
        return nullptr;
    }
    for (int i = 0; i < ClFile::scStreamNodeCount; ++i)
    {
        if (data.mpNodes[i].mStreamId == uint32_t(id))
        {
            return &data.mpNodes[i];
        }
    }
    return nullptr;
}

// With reads settling, a call that woke the reader returns once it is idle again.
void settle(const ClStreamNode* node)
{
    while (QzReadsSettle() && !node->isIdle())
    {
        OSYieldThread();
    }
}
} // namespace

bool QzAllocateStreamNodes()
{
    ClStreamData& data = sStreamData;
    data.mpNodes = static_cast<ClStreamNode*>(
        ClMemoryArena1::permanentAllocate(sizeof(ClStreamNode) * ClFile::scStreamNodeCount, 32));
    if (!data.mpNodes)
    {
        return false;
    }
    for (int i = 0; i < ClFile::scStreamNodeCount; ++i)
    {
        new (&data.mpNodes[i]) ClStreamNode();
    }
    return true;
}

// Needs the nodes from QzAllocateStreamNodes, since the array is used without a null check. Ids
// start at 1 because 0 means no stream.
bool QzStartStreamNodes()
{
    ClStreamData& data = sStreamData;
    for (int i = 0; i < ClFile::scStreamNodeCount; ++i)
    {
        if (!data.mpNodes[i].initialize(i))
        {
            ClDevConsole::printf("{rERROR}: cannot create stream thread %d\n", i);
            return false;
        }
    }
    data.mNextId = 1;
    return true;
}

// Each close blocks until that node's reader has let go of its stream, so no reader is still
// filling a ring for an open stream afterwards.
void QzCloseStreamNodes()
{
    ClStreamData& data = sStreamData;
    for (int i = 0; data.mpNodes && i < ClFile::scStreamNodeCount; ++i)
    {
        if (!data.mpNodes[i].mbFree)
        {
            data.mpNodes[i].close();
        }
    }
}

void QzStopStreamNodes()
{
    ClStreamData& data = sStreamData;
    for (int i = 0; data.mpNodes && i < ClFile::scStreamNodeCount; ++i)
    {
        data.mpNodes[i].hostStop();
    }
}

// Only drops the pointer; the memory is not given back. Until nodes are allocated again, lookups
// find nothing and openStream returns 0.
void QzForgetStreamNodes()
{
    sStreamData.mpNodes = nullptr;
}

int ClFile::openStream(const char* name)
{
    ClStreamData& data = sStreamData;
    if (!data.mpNodes || !name)
    {
        return 0;
    }
    const char* root = getRoot();
    // The sum must stay below the limit to leave room for the terminator: a root of 10 and a name
    // of 5 characters need 16 bytes.
    if (std::strlen(root) + std::strlen(name) >= ClStreamNode::scNameLength)
    {
        ClDevConsole::printf("ClFile: {rERROR}: stream name too long: %s%s\n", root, name);
        return 0;
    }
    ClStreamNode* node = nullptr;
    for (int i = 0; i < scStreamNodeCount && !node; ++i)
    {
        // mbFree can be read without the lock here because only the main thread changes it once
        // the readers run.
        if (data.mpNodes[i].mbFree)
        {
            node = &data.mpNodes[i];
        }
    }
    if (!node)
    {
        return 0;
    }
    const int id = int(data.mNextId++);
    // Keeps ids positive as an int: after 0x7FFFFFFF is given out the counter goes back to 1,
    // skipping 0.
    if (data.mNextId == 0 || data.mNextId > 0x7FFFFFFFu)
    {
        data.mNextId = 1;
    }
    node->open(uint32_t(id), root, name);
    settle(node);
    return id;
}

int ClFile::getStreamStatus(int id)
{
    ClStreamNode* node = streamFor(id);
    if (!node)
    {
        return eStreamUnknown;
    }
    node->waitSem();
    const int status = int(node->mStatus);
    node->postSem();
    return status;
}

int ClFile::getStreamBufferCount(int id)
{
    ClStreamNode* node = streamFor(id);
    if (!node)
    {
        return 0;
    }
    node->waitSem();
    const int count = int(node->mFilledCount);
    node->postSem();
    return count;
}

// Returns the byte count of the oldest filled buffer, or 0 when nothing is ready yet. The read
// index does not move, so repeated calls describe the same buffer until endGetStream.
int ClFile::beginGetStream(int id)
{
    ClStreamNode* node = streamFor(id);
    if (!node)
    {
        return 0;
    }
    int size = 0;
    node->waitSem();
    if (node->mFilledCount > 0)
    {
        node->mbConsumerBusy = 1;
        size = int(node->maBufferSizes[node->mReadIndex]);
    }
    node->postSem();
    return size;
}

// The pointer leads straight into the ring. The reader fills only slots not counted as filled, so
// the bytes stay put until endGetStream hands the slot back.
void* ClFile::getStream(int id, int offset, int size)
{
    (void)size;
    ClStreamNode* node = streamFor(id);
    if (!node || offset < 0 || uint32_t(offset) >= ClStreamNode::scBufferSize)
    {
        return nullptr;
    }
    node->waitSem();
    uint8_t* address = node->maRing[node->mReadIndex] + offset;
    node->postSem();
    return address;
}

void* ClFile::getStream(int id, int offset, int size, void* destination)
{
    // The sum is made in 64 bits so that a negative offset cannot wrap: offset -4 with size 8
    // gives 0x100000004 and is refused, where 32 bits would give 4.
    if (size < 0 || uint64_t(uint32_t(offset)) + uint32_t(size) > ClStreamNode::scBufferSize)
    {
        return nullptr;
    }
    const void* source = getStream(id, offset, size);
    if (!source || !destination)
    {
        return nullptr;
    }
    std::memcpy(destination, source, size_t(size));
    OSHostNoteWrite(destination, size_t(size));
    return destination;
}

void ClFile::endGetStream(int id)
{
    ClStreamNode* node = streamFor(id);
    if (!node)
    {
        return;
    }
    node->waitSem();
    // Handing back a buffer that was never filled would wrap the count.
    if (node->mFilledCount > 0)
    {
        node->mReadIndex = (node->mReadIndex + 1) % ClStreamNode::scBufferCount;
        --node->mFilledCount;
    }
    node->mbConsumerBusy = 0;
    // A finished reader has nothing left to load, so freeing a slot needs no wake-up. Buffers
    // still in the ring can be drained as before.
    const bool finished = node->mStatus == uint32_t(eStreamFinished);
    node->postSem();
    if (!finished)
    {
        node->setReadEvent();
        settle(node);
    }
}

void ClFile::setStreamLoop(int id, int offset)
{
    ClStreamNode* node = streamFor(id);
    if (!node)
    {
        return;
    }
    node->waitSem();
    node->mbLoop = 1;
    node->mLoopOffset = uint32_t(offset);
    // A file shorter than the ring may be read to its end before its loop is
    // known (a segment learns it from its header): the reader goes on from the
    // loop offset instead of leaving the stream finished.
    const bool restart = node->mStatus == uint32_t(ClFile::eStreamFinished) && !node->mbFree;
    if (restart)
    {
        // Finishing left a close signal behind. If it stayed, a later close would take it and
        // return while the restarted reader was still using the node.
        node->resetCloseEvent();
        node->mStatus = ClFile::eStreamStreaming;
        node->mResumeAt = uint32_t(offset);
    }
    node->postSem();
    if (restart)
    {
        node->setReadEvent();
        settle(node);
    }
}

void ClFile::closeStream(int id)
{
    ClStreamNode* node = streamFor(id);
    if (node)
    {
        node->close();
    }
}
