#pragma once
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMath/ClVector3d.h"

class ClRuvoFigure;
class ClTextureAsset;

// The figure actor: owner of a skeleton. What the skeleton asks of it: the head
// target, the head-tracking switch and the figure drawn this frame; what the
// figure reads: its textures and dynamic-light mask.
class ClRuvoActor : public ClActor
{
public:
    // True when a head target is set: the point and its weight (0 or more blends
    // the turn with the animation, negative asks for a speed-limited turn).
    bool getHeadTargetPos(ClVector3d& target, float& weight) const
    {
        target = mHeadTargetPos;
        weight = mHeadInterp;
        return mbHeadTargetSet;
    }

    // The actor's textures (may be null), in the order the figure reads them.
    ClTextureAsset* getDiffuseTextureAsset() const { return maTextureAssets[0]; }
    ClTextureAsset* getGlossTextureAsset() const { return maTextureAssets[1]; }
    ClTextureAsset* getHeadDiffuseTextureAsset() const { return maTextureAssets[2]; }
    ClTextureAsset* getHeadGlossTextureAsset() const { return maTextureAssets[3]; }
    ClTextureAsset* getExtra1TextureAsset() const { return maTextureAssets[4]; }
    ClTextureAsset* getExtra2TextureAsset() const { return maTextureAssets[5]; }
    ClTextureAsset* getBurnTextureAsset() const { return maTextureAssets[6]; }
    ClTextureAsset* getFireTextureAsset() const { return maTextureAssets[7]; }

    ClRuvoFigure* mpThisFramesRuvoFigure = nullptr;
    ClTextureAsset* maTextureAssets[8] = {};
    // The dynamic lights that reach the actor, one bit per light index.
    int mDynamicLightMask = 0;
    // Drawn in the interface: lit by the interface's sun and ambient.
    bool mbIsUICharacter = false;
    ClVector3d mHeadTargetPos{0.0f, 0.0f, 0.0f};
    float mHeadInterp = 0.0f;
    bool mbHeadTargetSet = false;
    bool mbHeadTrackingSet = false;
};
