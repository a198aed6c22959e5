/*
 * Deletes one file through an asynchronous flash call that is started from update and completes
 * through a callback.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClDeleteTask_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

ClDeleteTask_WII* ClDeleteTask_WII::create(Handle handle, const ClFilename& name)
{
    return ClStorageManager_Base::createTask<ClDeleteTask_WII>(handle, name);
}

ClDeleteTask_WII::ClDeleteTask_WII(Handle handle, const ClFilename& name) : ClStorageTask_WII(handle, 0, 0)
{
    // Copied so that the task does not depend on the caller's name while it waits in the queue.
    QzStrcpy(maName, sizeof(maName), name);
    mErrorCode = scErrPending;
}

void ClDeleteTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Delete ('%s')", maName);
}

int ClDeleteTask_WII::update()
{
    if (!mbStarted && !onStart())
    {
        return mErrorCode;
    }
    if (!mbCallMade)
    {
        // While callStarted answers false, the next update issues the call again. The call uses
        // mCommandBlock until its callback, so the task must live that long.
        mbCallMade = callStarted(NANDDeleteAsync(maName, QzDeleteFile, &mCommandBlock));
    }
    return mErrorCode;
}
