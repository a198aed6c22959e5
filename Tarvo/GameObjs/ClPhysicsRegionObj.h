#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCamera;
class ClCollisionAttrib;
class ClDrawAttrib;

// A box region of a kind (trampoline, fountain, water, wind) under mask 0x40,
// from the object's origin to its size in its own frame; character movement
// looks for the water and wind ones. The object factory does not make it.
class ClPhysicsRegionObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scCollisionMask = 0x40;

    enum REGION_TYPE : int
    {
        REGION_NONE = -1,
        REGION_TRAMPOLINE = 0,
        REGION_FOUNTAIN = 1,
        REGION_WATER = 2,
        REGION_WIND = 3,
        REGION_MAX = 4
    };

    ClPhysicsRegionObj();

    void reset() override;
    // Both run whether or not the object is active.
    void activate() override;
    void deactivate() override;
    void removeAllAttributesAndServices() override;
    void tick(float) {}
    void draw(ClCamera&, int) {}

    // Type, width, depth, height, direction, strength.
    void sauSetupPhysicsRegion();
    static void registerScriptMethods();

    REGION_TYPE mRegionType = REGION_NONE;
    float mWidth = 0.0f;
    float mDepth = 0.0f;
    float mHeight = 0.0f;
    float mDirection = 0.0f;
    float mStrength = 0.0f;
    ClTickAttrib* mpTickAttrib = nullptr;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    ClCollisionAttrib* mpCollisionAttrib = nullptr;
};
