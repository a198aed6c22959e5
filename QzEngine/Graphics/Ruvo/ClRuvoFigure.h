#pragma once
#include "QzMath/ClVector3d.h"

class ClCamera;
struct ClMatrix;
class ClMixerInputKeyframe;
class ClMorpher;
class ClRuvoActor;
class ClRuvoSkeleton;
class ClTextureAsset;

// The drawable side of an animated model, tied to its actor, the actor's
// skeleton and morpher.
class ClRuvoFigure
{
public:
    ClRuvoFigure() = default;
    virtual ~ClRuvoFigure() = default;

    // The distance from the camera, for the lighting fade and shadow cut-offs.
    virtual void setDistanceToCam(float distance) = 0;
    virtual void enableSkinningLOD(bool on) = 0;
    virtual void activateHighResHead(bool on) = 0;
    virtual void renderDirect(const ClCamera* camera, ClMatrix& toWorld, ClTextureAsset* diffuse, int lightMask) = 0;

    // The primary and (when active) secondary keyframe input of the first mixer
    // segment that holds the root bone; null without one.
    ClMixerInputKeyframe* getPrimaryAnim() const;
    ClMixerInputKeyframe* getSecondaryAnim() const;

    ClRuvoActor* mpRuvoActor = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClMorpher* mpMorpher = nullptr;
    void* mpModulationMap = nullptr;
    ClVector3d mSpecularColor = ClVector3d(0.0f, 0.0f, 0.0f);
    float mSpecularBrightness = 0.0f;
    float mSpecularPower = 0.0f;
    ClVector3d mShadowVector = ClVector3d(0.0f, 50.0f, 50.0f);
};
