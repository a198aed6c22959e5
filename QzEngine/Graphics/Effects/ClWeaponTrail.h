#pragma once
#include <cstdint>

#include "QzEngine/Camera/ClCamera.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector4d.h"

struct ClImageWii;
struct ClShaderPassItem;
class ClTextureAsset;

// One ribbon behind a swung weapon: pairs of blade ends, newest last.
struct ClTrail
{
    static constexpr int scMaxSamples = 96;

    ClVector4d mHeadColorA; // 0..255 a component
    ClVector4d mHeadColorB;
    ClVector4d mTailColorA;
    ClVector4d mTailColorB;
    float mFadeTime; // -1 while live
    float mFadeElapsed;
    int32_t mNumSamples;
    ClImageWii* mpImage; // null for an untextured trail; not owned
    ClTrail* mpNextInGroup;
    ClCamera mCamera; // as last ticked
    float maSamples[scMaxSamples][6]; // point B, then point A
    bool mbActive;
};

// The ribbons of swung weapons: 16 slots (0 to 7 high priority, 8 to 15
// normal), grouped by texture each frame and drawn as Catmull-Rom strips with
// additive blending.
class ClWeaponTrail
{
public:
    static constexpr int scNumTrails = 16;
    static constexpr int scGroupSize = 8;

    static void initialize();
    // A handle 0..15, or -1 when the priority's 8 slots are all live.
    static int startTrail(const ClVector4d& headColorA, const ClVector4d& headColorB, const ClVector4d& tailColorA,
                          const ClVector4d& tailColorB, const ClTextureAsset* texture, bool highPriority);
    // True without a sample while the clock is paused; false for a bad handle,
    // an idle or ending trail or a full buffer.
    static bool addSamplePoint(int handle, const ClVector3d& a, const ClVector3d& b);
    // Fades the trail out over `fadeTime`; 0 or less frees its slot at once.
    // Handles outside 0..15 are ignored.
    static void endTrail(int handle, float fadeTime);
    static void tick(const ClCamera* camera, float dt);
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);

    // Null for a handle outside 0 to 15.
    static const ClTrail* getTrail(int handle);
    static int getGroupCount();
};

void QzDrawTrail(ClTrail* trail);
