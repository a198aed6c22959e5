#pragma once
#include "QzMachine/MachineStorage/QzStorage.h"

class ClStorageRequest_Base;

// One storage operation: a small state machine that the manager updates once a
// frame while it is at the head of the queue.
class ClStorageTask_Base
{
public:
    enum eStatus
    {
        STATUS_IDLE = 0,
        STATUS_BUSY = 1,
        STATUS_DONE = 2,
        STATUS_FAILED = 3,
        STATUS_DONE_SILENTLY = 4 // the manager completes the request without telling anybody
    };

    // Error codes of the tasks' own, besides flash results and QzStorage errors.
    static constexpr int scErrPending = -256;         // a flash call is outstanding or to be retried
    static constexpr int scErrNothingDeleted = 10012; // a format pass found the same first name again
    static constexpr int scErrNotReady = 10018;       // the device is not ready, or a follow-up was not queued
    static constexpr int scErrInitial = 11001;        // pending (initial value)
    static constexpr int scErrSilent = 11002;         // finished without a result of its own
    static constexpr int scErrInternal = 12000;       // queuing failed, an unexpected stage, no file path

    ClStorageTask_Base(QzStorage::Handle handle, int stage, int nextStage)
        : mHandle(handle), mStage(stage), mNextStage(nextStage)
    {
    }
    virtual ~ClStorageTask_Base() = default;

    virtual void getTaskInfo(char* text, unsigned int size) const = 0;
    // Returns the task's error code; the manager looks only at the status.
    virtual int update() = 0;
    virtual void finalize() {}
    // Runs the destructor and gives the memory back to the task heap.
    virtual void destroy() = 0;

    ClStorageRequest_Base* mpRequest = nullptr;
    QzStorage::Handle mHandle;
    int mStage;
    int mNextStage;
    int mErrorCode = scErrInitial;
    int mStatus = STATUS_IDLE;
};
