#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClVector2d.h"

class ClCollisionAttrib;

// A doorway-shaped niche placed by script: two side walls and a back wall,
// one-sided rectangles that block by mask 0x20000 while it is active. Its
// position is the middle of the niche's floor, the open front along +Z.
class ClBarrierDoorwayObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scWallMask = 0x20000;
    static constexpr int scWalls = 3;

    // One wall: its own matrix and owner for the collision manager.
    class ClBarrierDoorwayPieceObj : public ClAttributeObj
    {
    public:
        // `rect` holds the wall's half extents.
        void activate(const ClVector2d& rect, unsigned int sectorIndex);
        void deactivate();

        ClCollisionAttrib* mpCollisionAttrib = nullptr;
    };

    // The walls come from level memory and stay with the level.
    ClBarrierDoorwayObj();

    void initializeAttributes() override {}
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // Turned upright after the script's rotation.
    void sauSetRotation();
    // Width, height, depth.
    void sauSetRect();
    static void registerScriptMethods();

    // Left, right, back; null when level memory had no room.
    ClBarrierDoorwayPieceObj* mapCollisionObjects[scWalls] = {};
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mDepth = 0.0f;
};
