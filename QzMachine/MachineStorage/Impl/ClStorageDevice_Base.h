#pragma once
#include "QzMachine/MachineStorage/InStorageArea.h"

// A device of the storage manager: the file operations plus the state the
// manager and the tasks keep.
class ClStorageDevice_Base : public InStorageArea
{
public:
    enum MemoryCardSlot
    {
        SLOT_NONE = -1,
        SLOT_0 = 0
    };
    enum eState
    {
        STATE_READY = 0,
        STATE_BUSY = 1,         // a task is running
        STATE_INITIALIZING = 2, // the first scan is running
        STATE_UNAVAILABLE = 3
    };

    virtual void initialize(MemoryCardSlot slot) = 0;
    virtual void processInitTask(const QzStorage::ClResult& result) = 0;
    virtual QzStorage::Handle getHandle() const = 0;

    int getState() const { return mState; }
    void setState(int state) { mState = state; }

    // A task's error code as the result's error: QzStorage errors and negative
    // values pass unchanged, the tasks' own codes are mapped, anything else is
    // ERR_DEVICE_UNKNOWN_ERROR.
    static QzStorage::Error convertResultToQzStorageResult(int code);

protected:
    MemoryCardSlot mSlot = SLOT_NONE;
    int mState = STATE_UNAVAILABLE;
};
