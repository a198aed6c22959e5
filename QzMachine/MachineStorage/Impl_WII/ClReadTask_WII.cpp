/*
 * Reads a file through one asynchronous open call. update prepares the task once, then repeats the
 * call on later updates until it has started.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClReadTask_WII.h"

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

ClReadTask_WII* ClReadTask_WII::create(Handle handle, const ClFilename& name, const ClByteBuffer& destination)
{
    return ClStorageManager_Base::createTask<ClReadTask_WII>(handle, name, destination);
}

// The task reads straight into the caller's buffer, which has to stay valid until the request
// ends.
ClReadTask_WII::ClReadTask_WII(Handle handle, const ClFilename& name, const ClByteBuffer& destination)
    : ClStorageTask_WII(handle, 0, 0), mDestination(destination.mpBuffer, destination.mSize)
{
    QzStrcpy(maName, sizeof(maName), name);
    mErrorCode = scErrPending;
}

void ClReadTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Read ('%s')", maName);
}

int ClReadTask_WII::update()
{
    if (!mbStarted)
    {
        if (!onStart())
        {
            return mErrorCode;
        }
        // The file info and the transfer range are set before the open call, because its callback
        // works with them.
        setUserData(&mFileInfo);
        mTransfer = mDestination;
    }
    // Once the call has started, mbCallMade keeps further updates from opening the file a second
    // time.
    if (!mbCallMade)
    {
        // Opened for reading only: a read never rewrites the file.
        mbCallMade = callStarted(NANDOpenAsync(maName, &mFileInfo, NAND_ACCESS_READ, QzReadFile, &mCommandBlock));
    }
    return mErrorCode;
}
