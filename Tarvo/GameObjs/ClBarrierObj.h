#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"

class ClAutoTraverseRecord;
class ClCamera;
class ClCollisionAttrib;

// An invisible wall placed by script: a flat rectangle (its position the
// middle of its bottom edge) or an upright cylinder, whose collision mask
// says whom it blocks. An auto-traverse record lets characters jump or climb
// over it. It exists only as a collision volume while active.
class ClBarrierObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scBlockPlayers = 0x200;
    static constexpr uint32_t scBlockEnemies = 0x80;
    static constexpr uint32_t scBlockNPCs = 0x8000;
    static constexpr uint32_t scBlockCpuPlayers = 0x10000;
    static constexpr uint32_t scCliff = 0x40000;
    static constexpr uint32_t scAutoTraverse = 0x80000;

    ClBarrierObj();

    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // Turned upright after the script's rotation.
    void sauSetRotation();
    // Width, height, one-sided.
    void sauSetRect();
    // Five switches (players, enemies, NPCs, CPU players, cliff) and an
    // auto-traverse type name.
    void sauSetOptions();
    void sauSetCollisionType();
    static void registerScriptMethods();

    void debugDraw(const ClCamera&) {}

    ClCollisionAttrib* mpCollisionAttrib = nullptr;
    ClDebugDrawAttrib mDebugDrawAttrib;
    float mWidth = 0.0f;
    // A cylinder is twice this tall.
    float mHeight = 0.0f;
    // CT_CYLINDER makes a cylinder, anything else a rectangle.
    int mCollisionType = 0;
    bool mOneSided = false;
    uint32_t mCollisionMask = scBlockEnemies;
    const ClAutoTraverseRecord* mpAutoTraverseRecord = nullptr;
};
