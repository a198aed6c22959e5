#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClVector3d.h"

// A wick: a still volume that weapons, projectiles and splash damage strike,
// raising "StruckByWeapon" (a point) or "StruckByProjectile" on its script.
// Ranged aiming takes any wick as a target.
class ClWickObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scCollisionMask = 0x800;
    // Splash damage whose attack carries this meta bit leaves a wick alone.
    static constexpr unsigned int scSplashIgnoredMetaMask = 0x4;

    ClWickObj();

    bool handleMessage(const ClMsg* msg) override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    void sauInitSphereWick();
    void sauInitCylinderWick();
    void sauInitObbWick();
    static void registerScriptMethods();

    ClCollisionAttrib* mpCollisionAttrib = nullptr;
    // No shape until an init method gives one: activation then adds no volume.
    ClCollisionAttrib::COLLISION_TYPE mCollisionType = ClCollisionAttrib::CT_INVALID;
    ClVector3d mExtents{0.0f, 0.0f, 0.0f};
    // Only a box is offset; a sphere or cylinder sits on the origin.
    ClVector3d mLocalOffset{0.0f, 0.0f, 0.0f};
    float mRadius = 0.0f;
    float mHeight = 0.0f;
    // A projectile's path meets the volume on each frame it passes through it:
    // one flight strikes once (the next frame's path starts where the last ended).
    const void* mpLastProjectile = nullptr;
    ClVector3d mLastProjectilePath[2] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
};
