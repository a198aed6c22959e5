/*
 * Writes a named file in stages: start on the device, check the save directory, ask for the file's
 * status, then wait while the flash callbacks do the rest. If the directory is incomplete, the
 * task builds a second write and a set-up task that carries it, queues the set-up behind itself
 * and ends silently. The stage and the error code drive update, which returns the code each time.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClWriteTask_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClSetupSaveDirTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

ClWriteTask_WII* ClWriteTask_WII::create(const char* name, const ClByteBuffer& data, int nextStage)
{
    ClStorageDevice_Base* device = ClStorageManager_Base::instance()->retrieveCurrentStorageDevice();
    // Without a device the task is still built, with NO_HANDLE; onStart looks for the device again
    // and fails the task if there is none.
    return ClStorageManager_Base::createTask<ClWriteTask_WII>(device ? device->getHandle() : NO_HANDLE, name, data,
                                                              nextStage);
}

ClWriteTask_WII::ClWriteTask_WII(Handle handle, const char* name, const ClByteBuffer& data, int nextStage)
    : ClStorageTask_WII(handle, 0, nextStage), mData(data.mpBuffer, data.mSize)
{
    QzStrcpy(maName, sizeof(maName), name);
    mErrorCode = scErrPending;
}

void ClWriteTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Write ('%s')", maName);
}

bool ClWriteTask_WII::onError(int result)
{
    // QzCreateFile's chain goes on to open the existing file, so nothing is logged or failed.
    if (result == NAND_RESULT_EXISTS)
    {
        return false;
    }
    // The player sees only that the game was not saved; the log names the file.
    ClDevConsole::printf("{cStorage} {rERROR}: %s could not be written (flash result %d)\n", maName, result);
    return ClStorageTask_WII::onError(result);
}

int ClWriteTask_WII::update()
{
    switch (mStage)
    {
    case 0:
        startStaged(mpDevice, 1);
        break;
    case 1:
    {
        if (mpDevice->mbSaveDirComplete)
        {
            mStage = 2;
            break;
        }
        mStage = scStageDone;
        mErrorCode = scErrInternal;
        const ClByteBuffer data = {mData.mpBuffer, mData.mSize};
        ClWriteTask_WII* second = create(maName, data, 1);
        ClSetupSaveDirTask_WII* setup = second ? ClSetupSaveDirTask_WII::create(mHandle, second, 1) : nullptr;
        if (!setup)
        {
            // No one else holds the second write yet, so it has to be destroyed here.
            if (second)
            {
                second->destroy();
            }
            mStatus = STATUS_FAILED;
            mErrorCode = scErrNotReady;
            break;
        }
        // The set-up takes this request's id and hands it on to the second write;
        // when it is not queued it is destroyed, and the second write with it.
        if (mpDevice->addRequestInternal(ClStorageDevice_WII::QUEUE_AFTER, setup, this) == NO_REQUEST)
        {
            mStatus = STATUS_FAILED;
            mErrorCode = scErrNotReady;
            break;
        }
        // Ends this task as STATUS_DONE_SILENTLY at the next update, leaving the real outcome to
        // the second write.
        mErrorCode = scErrSilent;
        break;
    }
    case 2:
        mTransfer = mData;
        setUserData(&mFileInfo);
        mpAuxiliary = &mAnswer;
        QzStrcpy(maPath, sizeof(maPath), maName);
        // Lets QzCloseFileBegin tell a write that stored nothing from a write of an empty buffer.
        mExpectedBytes = mData.mSize;
        // Stage 3 is entered only if the call was taken; after a busy answer, stage 2 runs again.
        if (callStarted(NANDGetStatusAsync(maPath, &mFileStatus, QzCheckFileExists, &mCommandBlock)))
        {
            mStage = 3;
        }
        break;
    case 3:
        break; // the write chain ends the task
    case scStageDone:
        finishFromErrorCode(false);
        break;
    default:
        failInternal();
        break;
    }
    return mErrorCode;
}
