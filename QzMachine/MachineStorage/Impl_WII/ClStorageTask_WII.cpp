/*
 * Carries one storage request through a chain of asynchronous flash calls. onStart claims the
 * current device, the task makes its first call, and completion callbacks start the next call on
 * the same command block until onTaskComplete or onError sets status and error code. Callbacks
 * find their task through the block's user data, so setUserData must run before the first call. A
 * write goes through QzCheckFileExists, then QzCreateFile and QzOpenFile if the file is new, then
 * QzWriteFile, QzCloseFileBegin and QzCloseFileEnd.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"

using namespace QzStorage;

ClStorageTask_WII::ClStorageTask_WII(Handle handle, int stage, int nextStage)
    : ClStorageTask_Base(handle, stage, nextStage)
{
}

void ClStorageTask_WII::destroy()
{
    // The address is kept first because `this` may not be used once the destructor has run; the
    // memory then goes back to the manager, not to delete.
    void* memory = this;
    this->~ClStorageTask_WII();
    ClStorageManager_Base::instance()->free(memory);
}

bool ClStorageTask_WII::onStart()
{
    // Leaving here keeps the error code the task was given; the branch below would replace it with
    // scErrNotReady.
    if (mStatus == STATUS_FAILED)
    {
        return false;
    }
    ClStorageDevice_Base* device = ClStorageManager_Base::instance()->retrieveCurrentStorageDevice();
    if (!device || (device->getState() != ClStorageDevice_Base::STATE_READY &&
                    device->getState() != ClStorageDevice_Base::STATE_INITIALIZING))
    {
        mStatus = STATUS_FAILED;
        mErrorCode = scErrNotReady;
        return false;
    }
    mStatus = STATUS_BUSY;
    // A ready device turns busy, which makes onStart refuse further tasks until the state changes
    // back. An initializing device keeps its state, so the tasks of its set-up can still start one
    // after another.
    if (device->getState() != ClStorageDevice_Base::STATE_INITIALIZING)
    {
        device->setState(ClStorageDevice_Base::STATE_BUSY);
    }
    mbStarted = true;
    // No file record yet: a task that opens a file calls setUserData again with its own, as the
    // write does in stage 2.
    setUserData(nullptr);
    mTransfer.mpBuffer = nullptr;
    NANDGetHomeDir(maHomeDir);
    maPath[0] = 0;
    return true;
}

void ClStorageTask_WII::onTaskComplete(int result)
{
    setWIIDeviceErrorAndStatus(result);
}

bool ClStorageTask_WII::onError(int result)
{
    setWIIDeviceErrorAndStatus(result);
    return true;
}

void ClStorageTask_WII::setWIIDeviceErrorAndStatus(int result)
{
    struct Mapping
    {
        int mResult;
        Error mError;
    };
    static const Mapping scaMappings[] = {
        {NAND_RESULT_ACCESS, ERR_USER_PERMISSION_DENIED},
        {NAND_RESULT_ALLOC_FAILED, ERR_DEVICE_OUT_OF_SPACE},
        {NAND_RESULT_BUSY, ERR_DEVICE_BUSY},
        {NAND_RESULT_CORRUPT, ERR_DEVICE_CORRUPT},
        {NAND_RESULT_ECC_CRIT, ERR_DEVICE_NOT_PRESENT},
        {NAND_RESULT_INVALID, ERR_FILE_INVALID_NAME},
        {NAND_RESULT_MAXBLOCKS, ERR_DIRECTORY_OUT_OF_FILES},
        {NAND_RESULT_MAXFD, ERR_DEVICE_OUT_OF_HANDLES},
        {NAND_RESULT_NOEXISTS, ERR_FILE_NOT_FOUND},
        {NAND_RESULT_OPENFD, ERR_FILE_SHARE_VIOLATION},
        {NAND_RESULT_AUTHENTICATION, ERR_INVALID_HARDWARE},
        {NAND_RESULT_UNKNOWN, ERR_DEVICE_UNKNOWN_ERROR},
        {NAND_RESULT_FATAL_ERROR, ERR_DEVICE_UNKNOWN_ERROR},
    };
    // Only exactly NAND_RESULT_OK is success. A positive byte count would run through the table
    // and end as an unknown error, so QzCloseFileEnd turns it into 0 first.
    if (result == NAND_RESULT_OK)
    {
        mStatus = STATUS_DONE;
        mErrorCode = ERR_NONE;
        return;
    }
    if (result == scErrPending)
    {
        mStatus = STATUS_BUSY;
        mErrorCode = ERR_PENDING;
        return;
    }
    mStatus = STATUS_FAILED;
    for (const Mapping& mapping : scaMappings)
    {
        if (mapping.mResult == result)
        {
            mErrorCode = mapping.mError;
            return;
        }
    }
    // Completions run on the main thread at the frame's fixed point, so the log
    // is written from there.
    mErrorCode = ERR_DEVICE_UNKNOWN_ERROR;
    ClDevConsole::printf("{cStorage} unknown error type: %d\n", result);
}

bool ClStorageTask_WII::callStarted(int32_t result)
{
    // Busy is not a failure at this point: the status stays as it is and the caller keeps its
    // stage, so its next update repeats the call.
    if (result == NAND_RESULT_BUSY)
    {
        mErrorCode = scErrPending;
        return false;
    }
    if (result != NAND_RESULT_OK)
    {
        onError(result);
        return false;
    }
    return true;
}

void ClStorageTask_WII::startStaged(ClStorageDevice_WII*& device, int next)
{
    if (!onStart())
    {
        // onStart has already set the failure code; the last stage turns it into the status.
        // `device` is left untouched.
        mStage = scStageDone;
        return;
    }
    // onStart has just found a device, so this is not null. The cast is unchecked and relies on
    // the manager handing out this platform's device type.
    device = static_cast<ClStorageDevice_WII*>(ClStorageManager_Base::instance()->retrieveCurrentStorageDevice());
    mStage = next;
}

void ClStorageTask_WII::failInternal()
{
    // The status is not touched here; it follows when the next update reaches finishFromErrorCode.
    mErrorCode = scErrInternal;
    mStage = scStageDone;
}

void ClStorageTask_WII::finishFromErrorCode(bool pendingIsSuccess)
{
    // With pendingIsSuccess false, as the write task passes it, a code that is still pending at
    // the end counts as a failure.
    if (mErrorCode == scErrInitial || (pendingIsSuccess && mErrorCode == scErrPending))
    {
        mStatus = STATUS_DONE;
        mErrorCode = ERR_NONE;
    }
    else if (mErrorCode == scErrSilent)
    {
        mStatus = STATUS_DONE_SILENTLY;
        mErrorCode = ERR_NONE;
    }
    else
    {
        mStatus = STATUS_FAILED;
    }
}

ClStorageTask_WII* ClStorageTask_WII::fromBlock(NANDCommandBlock* block)
{
    const ClStorageTaskUserData* data = static_cast<const ClStorageTaskUserData*>(NANDGetUserData(block));
    return data ? data->mpTask : nullptr;
}

void ClStorageTask_WII::setUserData(NANDFileInfo* fileInfo)
{
    // The command block is given a pointer to a member of this task, so the task must stay alive,
    // at the same address, while a call is in flight.
    mUserData.mpTask = this;
    mUserData.mpFileInfo = fileInfo;
    NANDSetUserData(&mCommandBlock, &mUserData);
}

namespace
{
// Reports a failing result (the chain stops); false for success.
bool reported(ClStorageTask_WII* task, int32_t result)
{
    // The chain stops only if onError returns true. The write task returns false for
    // NAND_RESULT_EXISTS, so creating a file that is already there goes on to opening it.
    return result != NAND_RESULT_OK && task->onError(result);
}

// A failure after a file was opened: reported, and the file closed at once.
void failOpenFile(ClStorageTask_WII* task, int32_t result)
{
    // The error is recorded before the close, and the close's own result is dropped, so the first
    // failure is the one that stands.
    task->onError(result);
    if (task->mUserData.mpFileInfo)
    {
        NANDClose(task->mUserData.mpFileInfo);
    }
}

// What the free-space answer says does not fit: out of space or out of handles.
int32_t checkAnswer(const ClStorageTask_WII* task)
{
    // Without an answer word the request counts as fitting. Space is tested before inodes, so an
    // answer with both bits set is reported as out of space.
    const uint32_t answer = task->mpAuxiliary ? *task->mpAuxiliary : 0;
    if (answer & (NAND_CHECK_HOME_NOSPACE | NAND_CHECK_SYS_NOSPACE))
    {
        return NAND_RESULT_ALLOC_FAILED;
    }
    if (answer & (NAND_CHECK_HOME_NOINODE | NAND_CHECK_SYS_NOINODE))
    {
        return NAND_RESULT_MAXFD;
    }
    return NAND_RESULT_OK;
}

void completeTask(int32_t result, NANDCommandBlock* block)
{
    if (ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block))
    {
        task->onTaskComplete(result);
    }
}
} // namespace

void QzCheckFileExists(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    if (!task)
    {
        return;
    }
    int32_t started;
    if (result == NAND_RESULT_NOEXISTS)
    {
        // Space is asked for in whole blocks and one new file: 16384 bytes need 1 block, 16385
        // need 2.
        started = NANDCheckAsync(QzFlashBlocks(task->mTransfer.mSize), 1, task->mpAuxiliary, QzCreateFile, block);
    }
    else if (reported(task, result))
    {
        return;
    }
    else
    {
        started = NANDOpenAsync(task->maPath, task->mUserData.mpFileInfo, NAND_ACCESS_RW, QzWriteFile, block);
    }
    // Covers a call the library did not take. A busy answer fails the task at this point, since
    // only callStarted leaves a task pending for a retry.
    reported(task, started);
}

void QzCreateFile(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    // The order matters: the answer word is read only after the check itself has succeeded.
    if (!task || reported(task, result) || reported(task, checkAnswer(task)))
    {
        return;
    }
    reported(task, NANDCreateAsync(task->maPath, NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE, 0, QzOpenFile, block));
}

void QzOpenFile(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    if (!task || reported(task, result))
    {
        return;
    }
    reported(task, NANDOpenAsync(task->maPath, task->mUserData.mpFileInfo, NAND_ACCESS_RW, QzWriteFile, block));
}

void QzWriteFile(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    // A failed open leaves nothing to close, so it is only reported; from here on failures go
    // through failOpenFile.
    if (!task || reported(task, result))
    {
        return;
    }
    const int32_t started = NANDWriteAsync(task->mUserData.mpFileInfo, task->mTransfer.mpBuffer, task->mTransfer.mSize,
                                           QzCloseFileBegin, block);
    if (started != NAND_RESULT_OK)
    {
        failOpenFile(task, started);
    }
}

void QzReadFile(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    if (!task || reported(task, result))
    {
        return;
    }
    const int32_t started = NANDReadAsync(task->mUserData.mpFileInfo, task->mTransfer.mpBuffer, task->mTransfer.mSize,
                                          QzCloseFileBegin, block);
    if (started != NAND_RESULT_OK)
    {
        failOpenFile(task, started);
    }
}

void QzGetFileLength(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    if (!task || reported(task, result))
    {
        return;
    }
    // The length goes to the word at mpAuxiliary, so the task must have set that pointer before
    // the chain begins.
    const int32_t started = NANDGetLengthAsync(task->mUserData.mpFileInfo, task->mpAuxiliary, QzCloseFileBegin, block);
    if (started != NAND_RESULT_OK)
    {
        failOpenFile(task, started);
    }
}

void QzCloseFileBegin(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    if (!task)
    {
        return;
    }
    // Shared end of read, write and length calls: a negative result is an error, others may be a
    // byte count.
    if (result < 0)
    {
        failOpenFile(task, result);
        return;
    }
    // A write of 100 bytes that returns 0 fails here. Where mExpectedBytes is still 0, its
    // default, a result of 0 passes and the file is closed normally.
    if (result == 0 && task->mExpectedBytes != 0)
    {
        failOpenFile(task, NAND_RESULT_ALLOC_FAILED); // nothing could be written: out of space
        return;
    }
    const int32_t started = NANDCloseAsync(task->mUserData.mpFileInfo, QzCloseFileEnd, block);
    if (started != NAND_RESULT_OK)
    {
        failOpenFile(task, started);
    }
}

void QzCloseFileEnd(int32_t result, NANDCommandBlock* block)
{
    if (ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block))
    {
        task->onTaskComplete(result > 0 ? 0 : result);
    }
}

void QzDeleteFile(int32_t result, NANDCommandBlock* block)
{
    completeTask(result, block);
}

void QzFindFiles(int32_t result, NANDCommandBlock* block)
{
    completeTask(result, block);
}

void QzGetAvailableArea(int32_t result, NANDCommandBlock* block)
{
    completeTask(result, block);
}

void QzCheckSize(int32_t result, NANDCommandBlock* block)
{
    ClStorageTask_WII* task = ClStorageTask_WII::fromBlock(block);
    // Same two tests as in QzCreateFile, but nothing is created: the task ends with the verdict on
    // the space.
    if (!task || reported(task, result) || reported(task, checkAnswer(task)))
    {
        return;
    }
    task->onTaskComplete(result);
}
