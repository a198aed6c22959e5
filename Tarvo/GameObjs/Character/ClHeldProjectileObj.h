#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

class ClCharacterObj;

// The model of a projectile shown in a character's hand before it is thrown.
// Its model, attachment and particle join with the creatures' work; until
// then it is held or hidden at its bone.
class ClHeldProjectileObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClHeldProjectileObj();

    void initialize(SYMBOL collection, int boneId);
    // Nothing when already held.
    void hold(ClCharacterObj* pHolder);
    // Nothing when not held.
    void hide();

    int mBoneId = 0;
    bool mbHeld = false;
    int mPfxID = 0;
    int mPfxHandle = 0;
    ClVector3d mRelRot{0.0f, 0.0f, 0.0f};
    ClVector3d mRelPos{0.0f, 0.0f, 0.0f};
};
