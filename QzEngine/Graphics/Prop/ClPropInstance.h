#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector4d.h"

class ClCamera;
struct ClProp;
struct ClShaderPass;

// One placed use of a prop binary: its matrix, colour, alpha, dynamic lights
// and shadow. The game objects that own it fill the reflection and
// illumination fields; drawing reads the rest.
class ClPropInstance
{
public:
    ClPropInstance();

    void initialize(ClProp* prop);
    void setIlluminationTargets(float ceiling, float floor, float speed);
    // Queues the prop's passes for this instance.
    void draw(const ClCamera& camera, const ClMatrix& matrix, int lightMask, int flags,
              const ClVector3d& shadowPosition, const ClMatrix* subObjectMatrices);
    // Draws at once, outside the queue, over a depth reset to the far plane
    // (interface widgets and viewers).
    void drawDirect(const ClCamera& camera, const ClMatrix& matrix, int lightMask, int flags,
                    const ClVector3d& shadowPosition, const ClMatrix* subObjectMatrices);

    const ClMatrix* mpCurrentSubobjectMatrix;
    // The queued draw's matrices, one per object: the queue renders after
    // every object was queued, so each pass finds its own object's here.
    const ClMatrix* mpSubobjectMatrices;
    ClMatrix mInstanceMatrix;
    ClVector4d mModulationColor;
    int32_t mDynamicLightMask;
    ClProp* mpDrawData;
    const void* mpWorldPropDefinition;
    ClShaderPass* mpRefPatch;
    int32_t mPatchIndex;
    float mRefHeight;
    float mLastRefUpdate;
    uint8_t mDrawReflection;
    uint8_t mDrawShadow;
    ClVector3d mShadowPosition;
    uint8_t mScriptIlluminationOverride;
    float mIlluminationCeilingTarget;
    float mIlluminationFloorTarget;
    float mIlluminationSpeed;
    float mAlpha;
    ClVector4d mShadeParams;
};
