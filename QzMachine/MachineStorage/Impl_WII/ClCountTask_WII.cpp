/*
 * Writes the number of entries in the home directory through a pointer to the caller's int, which
 * must therefore outlive the task. The fallback count is stored on construction, so the int
 * already holds it if the task never gets as far as reading.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClCountTask_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

ClCountTask_WII* ClCountTask_WII::create(Handle handle, int& count, const char* pattern)
{
    return ClStorageManager_Base::createTask<ClCountTask_WII>(handle, count, pattern);
}

ClCountTask_WII::ClCountTask_WII(Handle handle, int& count, const char* pattern)
    : ClStorageTask_WII(handle, 0, 0), mpCount(&count), mPattern(pattern)
{
    *mpCount = scUnreadCount;
    mErrorCode = scErrPending;
}

void ClCountTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Count");
}

int ClCountTask_WII::update()
{
    if (!onStart())
    {
        return mErrorCode;
    }
    uint32_t count = 0;
    // With a null name list the call gives only the number of entries. It blocks, so a successful
    // read finishes the task in this update.
    const int32_t result = NANDReadDir(maHomeDir, nullptr, &count);
    if (result == NAND_RESULT_OK)
    {
        *mpCount = static_cast<int>(count);
        mStatus = STATUS_DONE;
        mErrorCode = ERR_NONE;
        return mErrorCode;
    }
    // The caller still sees the usual count, and now also why it is not real.
    *mpCount = scUnreadCount;
    onError(result);
    return mErrorCode;
}
