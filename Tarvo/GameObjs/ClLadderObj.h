#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/GameAttribs/ClDebugDrawManager.h"

class ClCamera;
class ClCollisionAttrib;

// A climbable rectangle or line placed by script: a ladder, a wire, a nettle
// wall or a roof. While active it is a flat, still collision volume whose
// mask tells the kind of climb; climbing actions clamp their climber to it.
// Local frame: X across, Y up (a wire runs along Y), Z out of the face; the
// position is the middle of the bottom edge.
class ClLadderObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scLadderMask = 0x200000;
    static constexpr uint32_t scNettleWallMask = 0x400000;
    static constexpr uint32_t scWireHorizontalMask = 0x800000;
    static constexpr uint32_t scRoofMask = 0x1000000;

    ClLadderObj();

    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // The climber's point held on the usable face, one radius out; the
    // fraction up it (unclamped) when the face has height above the bottom.
    ClVector3d clampToLadder(float fCharRadiusXY, const ClVector3d& vPos, float fBottomExtent, float fTopExtent,
                             float* pfT) const;
    // The point held on the line, offset out of it; the fraction along it
    // (unclamped) when it has length.
    ClVector3d clampToWire(float fCharHeightOffset, const ClVector3d& vPos, float* pfT) const;
    // The collision mask bit of the type.
    uint32_t getTypeMask() const;

    // The script's rotation turned into the climbing frame.
    void sauSetRotation();
    // Width, height and type name.
    void sauInitLadder();
    static void registerScriptMethods();

    void debugDraw(const ClCamera&) {}

    ClCollisionAttrib* mpCollisionAttrib = nullptr;
    ClDebugDrawAttrib mDebugDrawAttrib;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    ClHashedString mType;
};
