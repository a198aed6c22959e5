/*
 * Creates the missing files of the save directory one after another and then passes control to a
 * follow-up task, if there is one. After a room check for the whole set, update repeats a short
 * cycle: pick the next file of the set-up list, ask whether it exists, write its initial data if
 * it does not. Existence answers arrive in onFileChecked, the room check and the writes end in
 * onTaskComplete. mIndex is the table entry in work and mData holds its contents until the next
 * file. The task owns the follow-up until it is handed over.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClSetupSaveDirTask_WII.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{
enum
{
    STAGE_START = 0,
    STAGE_CHECK_ROOM = 1,
    STAGE_WAIT_ROOM = 2,
    STAGE_NEXT_FILE = 3,
    STAGE_WAIT_EXISTS = 4,
    STAGE_WRITE_FILE = 5,
    STAGE_WAIT_WRITE = 6,
    STAGE_DONE = ClStorageTask_WII::scStageDone
};

// The existence query has its own callback because a missing file is an expected answer here and
// must not end the task as an error.
void QzSetupFileChecked(int32_t result, NANDCommandBlock* block)
{
    if (auto* task = static_cast<ClSetupSaveDirTask_WII*>(ClStorageTask_WII::fromBlock(block)))
    {
        task->onFileChecked(result);
    }
}
} // namespace

ClSetupSaveDirTask_WII* ClSetupSaveDirTask_WII::create(Handle handle, ClStorageTask_WII* followUp, int nextStage)
{
    return ClStorageManager_Base::createTask<ClSetupSaveDirTask_WII>(handle, followUp, nextStage);
}

ClSetupSaveDirTask_WII::ClSetupSaveDirTask_WII(Handle handle, ClStorageTask_WII* followUp, int nextStage)
    : ClStorageTask_WII(handle, STAGE_START, nextStage), mpFollowUp(followUp)
{
}

ClSetupSaveDirTask_WII::~ClSetupSaveDirTask_WII()
{
    // A set-up that ends in the middle of a file still holds that file's data.
    releaseData();
    if (mpFollowUp)
    {
        mpFollowUp->destroy(); // never handed over
        mpFollowUp = nullptr;
    }
}

void ClSetupSaveDirTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "SetupSaveDir");
}

void ClSetupSaveDirTask_WII::releaseData()
{
    // Borrowed data, such as the stored configuration, belongs to another object; only memory
    // allocated for this file is freed. Resetting the buffer afterwards keeps a second call from
    // freeing it again.
    if (!mData.mbBorrowed)
    {
        ClStorageManager_Base::instance()->free(mData.mpBuffer);
    }
    mData = ClOwnedByteBuffer();
}

bool ClSetupSaveDirTask_WII::onError(int result)
{
    // A file made meanwhile is opened and written like a new one.
    if (result == NAND_RESULT_EXISTS)
    {
        return false;
    }
    ClDevConsole::printf("{cStorage} {rERROR}: the save folder's %s could not be written (flash result %d)\n", maPath,
                         result);
    return ClStorageTask_WII::onError(result);
}

// The base class marks the task as done after the room check and after each write. Both are only
// steps here, so the task goes back to busy and on to the next file.
void ClSetupSaveDirTask_WII::onTaskComplete(int result)
{
    ClStorageTask_WII::onTaskComplete(result);
    if (mStatus != STATUS_DONE)
    {
        return;
    }
    mStatus = STATUS_BUSY;
    mErrorCode = scErrPending;
    // A finished write moves the index on; a finished room check leaves it at 0 for the first
    // file.
    if (mStage == STAGE_WAIT_WRITE)
    {
        ++mIndex;
    }
    mStage = STAGE_NEXT_FILE;
}

// Only sets the stage and leaves the work to the next update. A result other than found or missing
// goes to onError, so a file in an unknown state is not written over.
void ClSetupSaveDirTask_WII::onFileChecked(int32_t result)
{
    if (result == NAND_RESULT_NOEXISTS)
    {
        mStage = STAGE_WRITE_FILE;
        return;
    }
    if (result == NAND_RESULT_OK)
    {
        ++mIndex; // there already: kept as it is
        mStage = STAGE_NEXT_FILE;
        return;
    }
    onError(result);
}

void ClSetupSaveDirTask_WII::handOverFollowUp()
{
    ClStorageTask_WII* followUp = mpFollowUp;
    // Cleared before queuing, because the task now belongs to the queue, or is destroyed by
    // addRequestInternal if it is refused. The destructor would otherwise destroy it a second
    // time.
    mpFollowUp = nullptr;
    if (mStatus != STATUS_DONE)
    {
        // The caller's task completes at once with this error, under the caller's id.
        followUp->mStatus = STATUS_FAILED;
        followUp->mErrorCode = mErrorCode;
    }
    // A set-up refused at its start never took the device; the follow-up still
    // needs queuing to give the caller its answer.
    ClStorageDevice_WII* device =
        mpDevice ? mpDevice
                 : static_cast<ClStorageDevice_WII*>(ClStorageManager_Base::instance()->retrieveCurrentStorageDevice());
    // Places the follow-up directly behind this task. If that fails, no follow-up is left to
    // answer the caller, so the set-up itself takes the error.
    if (device->addRequestInternal(ClStorageDevice_WII::QUEUE_AFTER, followUp, this) == NO_REQUEST)
    {
        mStatus = STATUS_FAILED;
        mErrorCode = scErrNotReady;
    }
}

int ClSetupSaveDirTask_WII::update()
{
    InStorageManager* manager = ClStorageManager_Base::instance();
    switch (mStage)
    {
    case STAGE_START:
        startStaged(mpDevice, STAGE_CHECK_ROOM);
        break;
    case STAGE_CHECK_ROOM:
        setUserData(&mFileInfo);
        mpAuxiliary = &mAnswer;
        mTransfer = mData;
        // Asks for room for the complete set, 15 blocks and 12 files, before the first file is
        // made, so a full flash is noticed before anything is written.
        if (callStarted(NANDCheckAsync(scRequiredBlocks, scRequiredFiles, &mAnswer, QzCheckSize, &mCommandBlock)))
        {
            mStage = STAGE_WAIT_ROOM;
        }
        break;
    case STAGE_NEXT_FILE:
        // The last file's data is released only now, since the flash was reading from that buffer
        // until its write had ended.
        releaseData();
        while (mIndex < InStorageManager::SAVE_DIR_FILE_COUNT &&
               !manager->getIsFileWriteInSetup(static_cast<InStorageManager::eSaveDirFile>(mIndex)))
        {
            ++mIndex;
        }
        if (mIndex >= InStorageManager::SAVE_DIR_FILE_COUNT)
        {
            mStage = STAGE_DONE;
            break;
        }
        // Fails only when maPath is too small for a whole file name.
        if (!manager->getFilePath(static_cast<InStorageManager::eSaveDirFile>(mIndex), maPath, sizeof(maPath)))
        {
            failInternal();
            break;
        }
        setUserData(&mFileInfo);
        if (callStarted(NANDGetStatusAsync(maPath, &mFileStatus, QzSetupFileChecked, &mCommandBlock)))
        {
            mStage = STAGE_WAIT_EXISTS;
        }
        break;
    case STAGE_WRITE_FILE:
        // When the call below does not start, this stage runs again. The buffer is then still set,
        // so the data is not fetched and allocated twice.
        if (!mData.mpBuffer)
        {
            mData = manager->getFileData(static_cast<InStorageManager::eSaveDirFile>(mIndex));
            if (!mData.mpBuffer || mData.mSize == 0)
            {
                // An empty file would pass for a whole one at the next scan.
                failInternal();
                break;
            }
        }
        mTransfer = mData;
        mExpectedBytes = mData.mSize;
        setUserData(&mFileInfo);
        mpAuxiliary = &mAnswer;
        // Checks the room once more for this file alone: the blocks for its size and one file
        // entry.
        if (callStarted(NANDCheckAsync(QzFlashBlocks(mData.mSize), 1, &mAnswer, QzCreateFile, &mCommandBlock)))
        {
            mStage = STAGE_WAIT_WRITE;
        }
        break;
    case STAGE_DONE:
        // Comes before the hand-over, which reads mStatus to decide whether the follow-up runs or
        // fails with this task's error.
        finishFromErrorCode(true);
        if (mpFollowUp)
        {
            handOverFollowUp();
        }
        // Tested after the hand-over, as that can still turn success into failure. mpDevice is
        // null when the set-up was refused at its start.
        if (mStatus == STATUS_DONE && mpDevice)
        {
            mpDevice->mbSaveDirComplete = true;
        }
        break;
    case STAGE_WAIT_ROOM:
    case STAGE_WAIT_EXISTS:
    case STAGE_WAIT_WRITE:
        break;
    default:
        failInternal();
        break;
    }
    return mErrorCode;
}
