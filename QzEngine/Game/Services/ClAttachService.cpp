/*
 * The owner's matrix is rebuilt from the carrier's on each step, so no drift builds up; with
 * either pointer null, nothing changes.
 */
#include "QzEngine/Game/Services/ClAttachService.h"

#include "QzEngine/Game/Objects/ClScriptObj.h"

void ClAttachService::process(float)
{
    if (!mpOwner || !mpAttachToObj)
    {
        return;
    }
    ClMatrix m = mpAttachToObj->mLocation.mMatrix;
    m.translateLocal(mOffset);
    mpOwner->setMatrix(m);
    mpOwner->setSectorIndex(mpAttachToObj->mSectorIndex);
}
