/*
 * Gives staged tasks a directory listing that runs ahead of their next stage.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClListingTask_WII.h"

#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"

using namespace QzStorage;

// mNames works on maNameMemory inside the same object; a copied task would share the first one's
// memory, hence the deleted copy operations.
ClListingTask_WII::ClListingTask_WII(Handle handle, int nextStage)
    : ClStorageTask_WII(handle, 0, nextStage), mNames(maNameMemory, sizeof(maNameMemory))
{
    mNames.clear();
}

void ClListingTask_WII::queueListing(ClFindTask_WII::Filter filter, int next)
{
    if (mpDevice->addRequestInternal(ClStorageDevice_WII::QUEUE_HEAD,
                                     ClFindTask_WII::create(mHandle, mNames, "*", filter)) != NO_REQUEST)
    {
        mStage = next;
    }
    else
    {
        failInternal();
    }
}
