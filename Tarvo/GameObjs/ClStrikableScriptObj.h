#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClVector3d.h"

// A still volume a script can hit without a prop: a weapon's strike becomes
// "StruckByWeapon" (attacker, weapon) on the object's script.
class ClStrikableScriptObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scCollisionMask = 0x2000;

    ClStrikableScriptObj();

    bool handleMessage(const ClMsg* msg) override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    void sauInitSphere();
    void sauInitCylinder();
    void sauInitObb();
    static void registerScriptMethods();

    ClCollisionAttrib* mpCollisionAttrib = nullptr;
    // No shape until an init method gives one: activation then adds no volume.
    ClCollisionAttrib::COLLISION_TYPE mCollisionType = ClCollisionAttrib::CT_INVALID;
    ClVector3d mExtents{0.0f, 0.0f, 0.0f};
    ClVector3d mLocalOffset{0.0f, 0.0f, 0.0f};
    float mRadius = 0.0f;
    float mHeight = 0.0f;
};

// The volume of a strikable gadget (this one or the wick) shaped as `type`
// says, stationary in the owner's sector and added with it as owner; null
// with a line when no shape was set or no volume is free.
ClCollisionAttrib* QzAddStrikableVolume(ClScriptObj& owner, ClCollisionAttrib::COLLISION_TYPE type,
                                        const ClVector3d& extents, const ClVector3d& localOffset, float radius,
                                        float height, uint32_t mask);
