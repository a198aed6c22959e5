/*
 * Runs storage work one task at a time. A task built in the task heap is queued inside a request
 * from a fixed pool, which adds an id and a device handle. Each tick updates only the task at the
 * head; once it is no longer busy, its result is reported under the id, the task is destroyed and
 * the request goes back to the pool. The manager also keeps a table of save file names, sizes and
 * flags.
 */
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"

#include <cstring>

#include "HostSdk/OS/OSThread.h"
#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"
#include "QzMachine/MachineStorage/Impl/ClStorageTask_Base.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

uint32_t ClStorageManager_Base::smNextStorageRequestID = 1;

void ClStorageRequest_Base::set(Handle handle, ClStorageTask_Base* task)
{
    if (handle == NO_HANDLE || !task)
    {
        return;
    }
    mId = ClStorageManager_Base::getAndIncrementNextStorageRequestID();
    mHandle = handle;
    mpTask = task;
    // addRequestAfter uses this back link to get from a task to its place in the queue.
    task->mpRequest = this;
}

int ClStorageRequest_Base::update()
{
    mpTask->update();
    return mpTask->mStatus;
}

void ClStorageRequest_Base::resetRequest()
{
    // Looked up first because the handle is cleared below.
    ClStorageDevice_Base* device = ClStorageManager_Base::instance()->retrieveStorageDevice(mHandle);
    if (device && device->getState() != ClStorageDevice_Base::STATE_UNAVAILABLE &&
        device->getState() != ClStorageDevice_Base::STATE_INITIALIZING)
    {
        device->setState(ClStorageDevice_Base::STATE_READY);
    }
    mId = NO_REQUEST;
    mHandle = NO_HANDLE;
    if (mpTask)
    {
        // The back link is cut before destroy, so that nothing run there can reach a request that
        // is being cleared.
        mpTask->mpRequest = nullptr;
        mpTask->destroy();
        mpTask = nullptr;
    }
    mOnList = 0;
    mpNext = nullptr;
    mpPrevious = nullptr;
}

void ClStorageManager_Base::SaveGameFileInfo::setInfo(const char* name, unsigned int bytes, unsigned int flags)
{
    QzSnprintf(maName, sizeof(maName), "%s", name);
    mRequiredBytes = bytes;
    mFlags = flags;
}

ClStorageManager_Base::ClStorageManager_Base()
{
    mRequestPool.initialize(maRequests, scRequestCount);
}

void ClStorageManager_Base::initializeBase()
{
    setDeviceValid(true);
    if (!mbTaskHeapCreated)
    {
        void* block = ClMemory::permanentAllocate(scTaskHeapSize, 16);
        // True only when both the block and the heap are there. Until then allocate returns null,
        // and addRequest turns a null task into NO_REQUEST.
        mbTaskHeapCreated = block && mTaskHeap.initialize(block, int(scTaskHeapSize));
        if (mbTaskHeapCreated)
        {
            mTaskHeap.getStats(mTaskHeapStats);
        }
    }
}

void ClStorageManager_Base::fillSaveDirTable()
{
    struct Entry
    {
        const char* mpName;
        unsigned int mBytes;
        unsigned int mFlags;
    };
    // The order must match eSaveDirFile, since the getters index the table with it. Flags 3 mean
    // required and written in setup, 2 only written in setup. The sizes add up to
    // scSaveGameRequiredSpaceBytes: 65536 + 11 * 16384 = 245760, so a changed size needs that
    // constant changed too.
    static const Entry scaEntries[SAVE_DIR_FILE_COUNT] = {
        {"foo", 0, 0},
        {"icon.sys", 0, 0},
        {"banner.bin", 65536, 3},
        {"hardware.cfg", 16384, 3},
        {"video.cfg", 16384, 3},
        {"default.prf", 16384, 3},
        {"thorn00.sav", 16384, 2},
        {"thorn00.prf", 16384, 2},
        {"thorn01.sav", 16384, 2},
        {"thorn01.prf", 16384, 2},
        {"thorn02.sav", 16384, 2},
        {"thorn02.prf", 16384, 2},
        {"thorn03.sav", 16384, 2},
        {"thorn03.prf", 16384, 2},
    };
    for (int i = 0; i < SAVE_DIR_FILE_COUNT; ++i)
    {
        maSaveDirFiles[i].setInfo(scaEntries[i].mpName, scaEntries[i].mBytes, scaEntries[i].mFlags);
    }
}

void ClStorageManager_Base::resetBase()
{
    // The queued tasks live in the task heap, so they are destroyed before it is terminated below.
    while (ClListElement* element = mQueue.removeFirstElement())
    {
        ClStorageRequest_Base* request = static_cast<ClStorageRequest_Base*>(element);
        if (request->mpTask)
        {
            request->mpTask->mpRequest = nullptr;
            request->mpTask->destroy();
        }
    }
    for (ClStorageRequest_Base& request : maRequests)
    {
        request = ClStorageRequest_Base();
    }
    mRequestPool.initialize(maRequests, scRequestCount);
    mResultListeners.clear();
    if (mbTaskHeapCreated)
    {
        mTaskHeap.terminate();
    }
    mbTaskHeapCreated = false;
    mTaskHeapStats = {};
    mbDeviceValid = true;
    smNextStorageRequestID = 1;
    QzResetHandles();
}

void ClStorageManager_Base::terminate()
{
    constexpr int scMaxTicks = 10000;
    // Queued work gets at most 10001 passes with a 10 ms sleep in each, roughly 100 seconds, so a
    // task that never finishes cannot hold up shutdown forever.
    for (int ticks = 0; mQueue.getElementCount() > 0 && ticks <= scMaxTicks; ++ticks)
    {
        tick(0.0f, 0.0f);
        OSSleepTicks(OSMillisecondsToTicks(10));
        ClClock::tick();
    }
    mTaskHeapStats = {};
    if (mbTaskHeapCreated)
    {
        mTaskHeap.terminate();
        mbTaskHeapCreated = false;
    }
}

void ClStorageManager_Base::tick(float, float)
{
    ClStorageRequest_Base* request = static_cast<ClStorageRequest_Base*>(mQueue.getFirstElement());
    if (!request || request->getId() == NO_REQUEST)
    {
        return;
    }
    ClStorageTask_Base* task = request->mpTask;
    // Marked busy before the first update, so a task that leaves its status alone is updated again
    // next tick instead of counting as finished.
    if (task->mStatus == ClStorageTask_Base::STATUS_IDLE)
    {
        task->mStatus = ClStorageTask_Base::STATUS_BUSY;
    }
    const int status = request->update();
    if (status == ClStorageTask_Base::STATUS_BUSY)
    {
        return;
    }
    // Runs before the result is built, so an error code changed here is still reported; whether to
    // report at all depends on the status taken before.
    task->finalize();
    const ClResult result = {request->getId(), ClStorageDevice_Base::convertResultToQzStorageResult(task->mErrorCode)};
    // A silent finish also skips processInitTask, and resetRequest leaves an initializing device
    // alone, so the device keeps that state for a follow-up request.
    if (status != ClStorageTask_Base::STATUS_DONE_SILENTLY)
    {
        mResultListeners.notify(result);
        ClStorageDevice_Base* device = retrieveStorageDevice(request->getHandle());
        if (device && device->getState() == ClStorageDevice_Base::STATE_INITIALIZING)
        {
            device->processInitTask(result);
        }
    }
    // Removed by pointer, not as the head: a listener may have put an init request in front during
    // the notification.
    mQueue.removeElement(request);
    request->resetRequest();
    mRequestPool.give(request);
}

InStorageArea* ClStorageManager_Base::retrieveStorageArea(Handle handle)
{
    return retrieveStorageDevice(handle);
}

bool ClStorageManager_Base::addResultListener(ClListener<ClResult>* listener)
{
    return mResultListeners.add(listener);
}

bool ClStorageManager_Base::removeResultListener(ClListener<ClResult>* listener)
{
    return mResultListeners.remove(listener);
}

// On null the task has not been linked or destroyed, so it remains the caller's. A reused slot is
// overwritten with a fresh request first, which drops whatever its last use left.
ClStorageRequest_Base* ClStorageManager_Base::takeRequest(Handle handle, ClStorageTask_Base* task)
{
    // A request without an id would block the head of the queue for good.
    if (handle == NO_HANDLE || !task)
    {
        return nullptr;
    }
    ClStorageRequest_Base* request = mRequestPool.take();
    if (request)
    {
        *request = ClStorageRequest_Base();
        request->set(handle, task);
    }
    return request;
}

RequestId ClStorageManager_Base::addRequest(Handle handle, ClStorageTask_Base* task)
{
    ClStorageRequest_Base* request = takeRequest(handle, task);
    if (!request)
    {
        return NO_REQUEST;
    }
    mQueue.addAtTail(request);
    return request->getId();
}

RequestId ClStorageManager_Base::addInitRequest(Handle handle, ClStorageTask_Base* task)
{
    if (!retrieveStorageDevice(handle))
    {
        return NO_REQUEST;
    }
    ClStorageRequest_Base* request = takeRequest(handle, task);
    if (!request)
    {
        return NO_REQUEST;
    }
    // Goes ahead of everything queued; since tick looks only at the head, the others wait until
    // this task is done.
    mQueue.addAtHead(request);
    return request->getId();
}

// Queues a follow-up directly behind a task and swaps the two ids. If the earlier request has id 7
// and the new one gets 8, the new one ends up with 7, which is returned, and the earlier one
// finishes as 8. An earlier task that ends silently thus leaves a single result, under the id its
// caller knows.
RequestId ClStorageManager_Base::addRequestAfter(Handle handle, ClStorageTask_Base* task, ClStorageTask_Base* after)
{
    if (!after)
    {
        return addRequest(handle, task);
    }
    ClStorageRequest_Base* previous = after->mpRequest;
    // Without a request still in the queue there is no place to insert behind and no id to take
    // over.
    if (!previous || !mQueue.findElement(previous))
    {
        return NO_REQUEST;
    }
    ClStorageRequest_Base* request = takeRequest(handle, task);
    if (!request)
    {
        return NO_REQUEST;
    }
    // The caller waiting for the earlier id gets the result of the task behind.
    std::swap(request->mId, previous->mId);
    mQueue.addAfter(request, previous);
    return request->getId();
}

const char* ClStorageManager_Base::getFileName(eSaveDirFile file) const
{
    // The range test covers negative values too; the name returned points into the manager's
    // table.
    return file >= 0 && file < SAVE_DIR_FILE_COUNT ? maSaveDirFiles[file].maName : "";
}

unsigned int ClStorageManager_Base::getFileRequiredSpaceBytes(eSaveDirFile file) const
{
    return file >= 0 && file < SAVE_DIR_FILE_COUNT ? maSaveDirFiles[file].mRequiredBytes : 0;
}

bool ClStorageManager_Base::getIsFileRequired(eSaveDirFile file) const
{
    return file >= 0 && file < SAVE_DIR_FILE_COUNT && (maSaveDirFiles[file].mFlags & SaveGameFileInfo::scRequired);
}

bool ClStorageManager_Base::getIsFileWriteInSetup(eSaveDirFile file) const
{
    return file >= 0 && file < SAVE_DIR_FILE_COUNT && (maSaveDirFiles[file].mFlags & SaveGameFileInfo::scWriteInSetup);
}

void* ClStorageManager_Base::allocate(unsigned int size, int alignment)
{
    return mbTaskHeapCreated ? mTaskHeap.allocate(int(size), alignment) : nullptr;
}

void ClStorageManager_Base::free(void* block)
{
    if (block && mbTaskHeapCreated)
    {
        mTaskHeap.free(block);
    }
}

RequestId ClStorageManager_Base::getAndIncrementNextStorageRequestID()
{
    return static_cast<RequestId>(smNextStorageRequestID++);
}

int ClStorageManager_Base::isSaveGameFileName(const char* name)
{
    // "thorn00.sav" has the dot at index 7 and gives 8. A match at the very start gives 1, so 0 is
    // never returned; a null name gives -1.
    const char* found = name ? std::strstr(name, ".sav") : nullptr;
    return found ? int(found - name) + 1 : -1;
}
