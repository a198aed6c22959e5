/*
 * Turns storage calls into queued tasks for the console's flash memory. Each request method
 * creates a task and gives it to addRequestInternal, which chooses the place in the queue and
 * returns the id, or NO_REQUEST. initialize queues the first scan and remembers its id;
 * processInitTask waits for that id to decide whether the device becomes ready.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClCountTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClDeleteTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClFindTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClFormatTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClReadTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClScanTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClSetupSaveDirTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClWriteTask_WII.h"

using namespace QzStorage;

// Takes the task over in every case: a refused one is destroyed here, so a caller must not touch
// it after NO_REQUEST. `after` counts only for QUEUE_AFTER, and an unknown mode queues at the
// tail.
RequestId ClStorageDevice_WII::addRequestInternal(int mode, ClStorageTask_Base* task, ClStorageTask_Base* after)
{
    ClStorageManager_Base* manager = ClStorageManager_Base::instance();
    RequestId id = NO_REQUEST;
    if (mode == QUEUE_HEAD)
    {
        id = manager->addInitRequest(mHandle, task);
    }
    else if (mode == QUEUE_AFTER)
    {
        id = manager->addRequestAfter(mHandle, task, after);
    }
    else
    {
        id = manager->addRequest(mHandle, task);
    }
    // The task can be null here, when its creation gave none; then there is nothing to destroy.
    if (id == NO_REQUEST && task)
    {
        task->destroy();
    }
    return id;
}

RequestId ClStorageDevice_WII::format()
{
    return addRequestInternal(QUEUE_TAIL, ClFormatTask_WII::create(mHandle, 1));
}

RequestId ClStorageDevice_WII::countFiles(int& count, const char* pattern)
{
    return addRequestInternal(QUEUE_TAIL, ClCountTask_WII::create(mHandle, count, pattern));
}

RequestId ClStorageDevice_WII::findFiles(ClFilenameBuffer& names, const char* pattern)
{
    return addRequestInternal(QUEUE_TAIL, ClFindTask_WII::create(mHandle, names, pattern));
}

RequestId ClStorageDevice_WII::readFile(const ClFilename& name, ClByteBuffer& buffer)
{
    return addRequestInternal(QUEUE_TAIL, ClReadTask_WII::create(mHandle, name, buffer));
}

// The unnamed text argument is not used, so only the name and the data reach the task.
RequestId ClStorageDevice_WII::writeFile(const ClFilename& name, ClUtf8Ptr, const ClByteBuffer& data)
{
    return addRequestInternal(QUEUE_TAIL, ClWriteTask_WII::create(name, data, 1));
}

RequestId ClStorageDevice_WII::deleteFile(const ClFilename& name)
{
    return addRequestInternal(QUEUE_TAIL, ClDeleteTask_WII::create(mHandle, name));
}

RequestId ClStorageDevice_WII::preallocate()
{
    return addRequestInternal(QUEUE_TAIL, ClSetupSaveDirTask_WII::create(mHandle, nullptr, 1));
}

void ClStorageDevice_WII::initialize(MemoryCardSlot slot)
{
    mSlot = slot;
    // The scan task below takes this handle, so it has to be made first. A handle given out before
    // no longer finds the device.
    mHandle = QzGenerateHandle();
    mFreeBytes = 0;
    // Until the scan has measured the files, the device reports that the whole save set is still
    // needed.
    mNeededBytes = ClStorageManager_Base::instance()->getSaveGameRequiredSpaceBytes();
    mUsedBytes = 0;
    mState = STATE_INITIALIZING;
    // Goes in at the head, ahead of requests already waiting at the tail.
    mScanRequestId = addRequestInternal(QUEUE_HEAD, ClScanTask_WII::create(mHandle, 1));
    if (mScanRequestId == NO_REQUEST)
    {
        mState = STATE_UNAVAILABLE;
    }
}

void ClStorageDevice_WII::processInitTask(const ClResult& result)
{
    // Listing and delete sub-tasks are queued through the same addInitRequest as the scan, so the
    // id is compared and only the scan's own result changes the state.
    if (result.mRequest == mScanRequestId)
    {
        mState = result.mError == ERR_NONE ? STATE_READY : STATE_UNAVAILABLE;
    }
}

void ClStorageDevice_WII::set(int, bool, unsigned int)
{
    // An existing handle is kept, so repeated calls do not invalidate one that a caller holds.
    if (mHandle == NO_HANDLE)
    {
        reset();
        mHandle = QzGenerateHandle();
    }
}

// Assigning a fresh object resets every field, the base class's state included, so a field added
// later needs no line here.
void ClStorageDevice_WII::hostReset()
{
    *this = ClStorageDevice_WII();
}
