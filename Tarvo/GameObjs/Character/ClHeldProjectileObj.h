#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"

class ClCamera;
class ClCharacterObj;
class ClPropAsset;

// The model of a projectile shown in a character's hand before it is thrown,
// held at a bone with an optional particle effect.
class ClHeldProjectileObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClHeldProjectileObj();

    // The model is the collection's "missileDrawData" prop, else its "drawdata".
    void initialize(SYMBOL collection, int boneId);
    // Nothing when already held.
    void hold(ClCharacterObj* pHolder);
    // Nothing when not held.
    void hide();
    void draw(const ClCamera& camera, int lightMask, int planeFlags, const ClVector3d& shadowPosition);

    const ClPropAsset* mpPropAsset = nullptr;
    ClPropInstance mPropInstance;
    int mBoneId = 0;
    bool mbHeld = false;
    int mPfxID = 0;
    unsigned int mPfxHandle = 0;
    ClVector3d mRelRot{0.0f, 0.0f, 0.0f};
    ClVector3d mRelPos{0.0f, 0.0f, 0.0f};
};
