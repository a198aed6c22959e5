#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"

const ClRTTI ClHeldProjectileObj::msRTTI = {"ClHeldProjectileObj", &ClAttributeObj::msRTTI};

ClHeldProjectileObj::ClHeldProjectileObj()
{
    mpRTTI = &msRTTI;
}

void ClHeldProjectileObj::initialize(SYMBOL, int boneId)
{
    mBoneId = boneId;
    mbHeld = false;
    mPfxID = 0;
    mPfxHandle = 0;
    mRelRot = ClVector3d(0.0f, 0.0f, 0.0f);
    mRelPos = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClHeldProjectileObj::hold(ClCharacterObj*)
{
    mbHeld = true;
}

void ClHeldProjectileObj::hide()
{
    mbHeld = false;
}
