#include "Tarvo/GameCamera/Components/ClCamComponent_CamSubjectAlpha.h"

#include "Tarvo/DB/ClCameraDB.h"

void ClCamComponent_CamSubjectAlpha::buildFromRecord(const ClCameraRecord* record)
{
    const ClCamSubjectAlphaParameters& p = record->mCamSubjectAlphaData;
    mAlphaInDistance = p.mAlphaInDistance;
    mAlphaOutDistance = p.mAlphaOutDistance;
    mSmallestAlphaAllowed = p.mSmallestAlphaAllowed;
}
