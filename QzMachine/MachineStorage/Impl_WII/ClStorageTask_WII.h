#pragma once
#include <cstdint>

#include "HostSdk/NAND/NAND.h"
#include "QzMachine/MachineStorage/Impl/ClStorageTask_Base.h"

class ClStorageDevice_WII;
class ClStorageTask_WII;

// What the flash library carries from a call to its callback.
struct ClStorageTaskUserData
{
    ClStorageTask_WII* mpTask;
    NANDFileInfo* mpFileInfo;
};

// A task over the flash library: one asynchronous call at a time, whose
// completion callbacks chain the next call or end the task.
class ClStorageTask_WII : public ClStorageTask_Base
{
public:
    static constexpr unsigned int scPathSize = 65;
    // The last stage of the staged tasks, where the error code becomes the status.
    static constexpr int scStageDone = 999;

    ClStorageTask_WII(QzStorage::Handle handle, int stage, int nextStage);

    void destroy() override;

    // Starts the task on the current device; false (and the task has failed with
    // scErrNotReady) when the device is missing or neither ready nor initializing,
    // or when a failed set-up already handed the task its error.
    virtual bool onStart();
    virtual void onTaskComplete(int result);
    // The failure is handled and the chain stops (true).
    virtual bool onError(int result);

    // Status and error code from a flash result; an unknown one is logged.
    void setWIIDeviceErrorAndStatus(int result);

    // Whether an asynchronous call was taken. A busy answer leaves the task
    // pending, to call again on the next update; another answer fails the task.
    bool callStarted(int32_t result);

    // Stage 0 of a staged task: started on the current device and on to `next`,
    // or refused and on to the last stage.
    void startStaged(ClStorageDevice_WII*& device, int next);

    // A staged task that cannot go on (a sub-task not queued, an unexpected
    // stage): on to the last stage with scErrInternal.
    void failInternal();

    // The end of a staged task: its initial code (and, where the task says so,
    // pending) is success, scErrSilent a silent end, anything else a failure.
    void finishFromErrorCode(bool pendingIsSuccess);

    // The task of a flash command block.
    static ClStorageTask_WII* fromBlock(NANDCommandBlock* block);
    // Points the user data at this task (and a file information record).
    void setUserData(NANDFileInfo* fileInfo);

    ClStorageTaskUserData mUserData = {};
    NANDStatus mFileStatus = {};
    QzStorage::ClOwnedByteBuffer mTransfer;
    char maHomeDir[scPathSize] = {};
    char maPath[scPathSize] = {};
    uint32_t* mpAuxiliary = nullptr;
    NANDCommandBlock mCommandBlock = {};
    uint32_t mExpectedBytes = 0;
    bool mbStarted = false;
    // The flash call of a task without stages was taken (a busy answer retries
    // the call on the next update, without starting the task again).
    bool mbCallMade = false;
};

// The completion callbacks the tasks chain through. Each reaches its task
// through the command block's user data.
void QzCheckFileExists(int32_t result, NANDCommandBlock* block);
void QzCreateFile(int32_t result, NANDCommandBlock* block);
void QzOpenFile(int32_t result, NANDCommandBlock* block);
void QzWriteFile(int32_t result, NANDCommandBlock* block);
void QzReadFile(int32_t result, NANDCommandBlock* block);
void QzGetFileLength(int32_t result, NANDCommandBlock* block);
void QzCloseFileBegin(int32_t result, NANDCommandBlock* block);
void QzCloseFileEnd(int32_t result, NANDCommandBlock* block);
void QzDeleteFile(int32_t result, NANDCommandBlock* block);
void QzFindFiles(int32_t result, NANDCommandBlock* block);
void QzGetAvailableArea(int32_t result, NANDCommandBlock* block);
void QzCheckSize(int32_t result, NANDCommandBlock* block);

// Whole 16384-byte flash blocks for a size.
inline uint32_t QzFlashBlocks(uint32_t bytes)
{
    return (bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE;
}
