/*
 * Empties the game's directory by alternating two stages: one lists up to 16 names, the other
 * queues a delete for each of them. Listing and deletes go to the head of the device's queue, so
 * they run before this task goes on. A full listing, or a delete that could not be queued, leads
 * to another pass.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClFormatTask_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClDeleteTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{

// Sub-tasks may start while the format waits behind them.
void readyUnlessInitializing(ClStorageDevice_WII* device)
{
    // Overwriting the initializing state would show the device as ready before its scan has given
    // a result.
    if (device->getState() != ClStorageDevice_Base::STATE_INITIALIZING)
    {
        device->setState(ClStorageDevice_Base::STATE_READY);
    }
}
} // namespace

ClFormatTask_WII* ClFormatTask_WII::create(Handle handle, int nextStage)
{
    return ClStorageManager_Base::createTask<ClFormatTask_WII>(handle, nextStage);
}

ClFormatTask_WII::ClFormatTask_WII(Handle handle, int nextStage) : ClListingTask_WII(handle, nextStage)
{
}

void ClFormatTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Format");
}

int ClFormatTask_WII::update()
{
    switch (mStage)
    {
    case 0:
        startStaged(mpDevice, mNextStage);
        // The flag drops before any delete is queued, so a format that stops halfway does not
        // leave the directory marked as complete.
        if (mStage != scStageDone)
        {
            mpDevice->mbSaveDirComplete = false;
        }
        break;
    case 1:
        readyUnlessInitializing(mpDevice);
        queueListing(nullptr, 2);
        break;
    case 2:
    {
        readyUnlessInitializing(mpDevice);
        const uint32_t count = mNames.getCount();
        // The same first name as in the last pass means that its file is still there. Without this
        // end the task could list and delete the same names forever.
        if (count > 0 && QzStricmp(mNames.getFilename(0), mPreviousFirst, ClFilename::scSize) == 0)
        {
            mErrorCode = scErrNothingDeleted;
            mStage = scStageDone;
            break;
        }
        bool failed = false;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (mpDevice->addRequestInternal(ClStorageDevice_WII::QUEUE_HEAD,
                                             ClDeleteTask_WII::create(mHandle, mNames.getFilename(i))) == NO_REQUEST)
            {
                failed = true;
            }
        }
        // A full buffer may have dropped names, so 16 names call for another listing while 15 do
        // not. A directory of 20 files takes two passes, 16 and then 4.
        if (count >= scNamesPerPass || failed)
        {
            // Has to be copied before the names are cleared, for the comparison in the next pass.
            mPreviousFirst = mNames.getFilename(0);
            mNames.clear();
            mStage = 1;
        }
        else
        {
            mStage = scStageDone;
        }
        break;
    }
    case scStageDone:
        finishFromErrorCode(false);
        break;
    default:
        failInternal();
        break;
    }
    return mErrorCode;
}
