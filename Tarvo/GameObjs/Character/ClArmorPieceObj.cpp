#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"

#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClArmorPieceObj::msRTTI = {"ClArmorPieceObj", &ClAttributeObj::msRTTI};

ClArmorPieceObj::ClArmorPieceObj()
{
    mpRTTI = &msRTTI;
}

void ClArmorPieceObj::initialize(ClCharacterObj* pParent, const char*, int, ARMOR_TYPE type, const ClVector3d&,
                                 const ClVector3d&, int bankId, int cueId)
{
    mpWearer = pParent;
    mState = WORN;
    mTimer = 0.0f;
    mAlpha = 1.0f;
    mType = type;
    mBankId = bankId;
    mCueId = cueId;
    mbVisible = true;
}

bool ClArmorPieceObj::drop()
{
    if (mState != WORN)
    {
        return false;
    }
    mState = TUMBLING;
    mTimer = 0.0f;
    return true;
}
