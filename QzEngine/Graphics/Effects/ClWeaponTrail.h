#pragma once

#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector4d.h"

struct ClShaderPassItem;

class ClCamera;
class ClTextureAsset;
class ClImage;

// One trail slot: four corner colours, its fade and its sample pairs.
struct ClTrail
{
    static constexpr int scMaxSamples = 96;

    ClVector4d mHeadColorA;
    ClVector4d mHeadColorB;
    ClVector4d mTailColorA;
    ClVector4d mTailColorB;
    float mFadeTime;    // -1.0 while live, the fade-out time once ended
    float mFadeElapsed;
    int mNumSamples;
    const ClTextureAsset* mpTexture; // not owned
    // Each pair: point B then point A.
    ClVector3d maSamples[scMaxSamples][2];
    bool mbActive;
};

// Screen effect; reset before each level load. Slots 0 to 7 are high
// priority, 8 to 15 normal; a slot's index is its trail's handle. The ribbon
// drawing joins with the screen effects' work.
class ClWeaponTrail
{
public:
    static constexpr int scNumTrails = 16;
    static constexpr int scGroupSize = 8;

    static void initialize();
    // Fades ended trails and frees them once their fade time has passed.
    static void tick(const ClCamera* camera, float dt);
    // A handle, or -1 when the group's 8 slots are all live.
    static int startTrail(const ClVector4d& headA, const ClVector4d& headB, const ClVector4d& tailA,
                          const ClVector4d& tailB, const ClTextureAsset* texture, bool highPriority);
    // True without a sample while the clock is paused; false for a bad handle,
    // an idle or ending trail or a full buffer.
    static bool addSamplePoint(int handle, const ClVector3d& a, const ClVector3d& b);
    // Callers pass only handles startTrail gave.
    static void endTrail(int handle, float fadeTime);
    // Null for a handle outside 0 to 15.
    static const ClTrail* getTrail(int handle);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
};
