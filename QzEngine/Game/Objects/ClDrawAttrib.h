#pragma once

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSphere.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCamera;
class ClActor;
class ClDrawAttrib;
class ClWorldCollisionNode;
class ClWorldRegistration;

// What an object's renderer reads of how to draw it. The setters reach the
// object and everything attached below it in the transform graph, so a
// character's weapon fades and tints with it.
class ClDrawAttribState
{
public:
    void init(ClDrawAttrib* owner);

    void setReflectionEnabled(bool on);
    void setShadowEnabled(bool on);
    void setLODEnabled(bool on);
    void setMotionBlurEnabled(bool on);
    void setDisintegration(float value);
    void setAlpha(float value);
    void setAlphaModulation(float value);
    void setModulationColor(const ClVector3d& color);
    // Smooths successive colours; the first after init is taken as it is.
    void setModulationColorFinal(const ClVector3d& color);

    ClVector3d mModulationColor;
    ClDrawAttrib* mpOwnerDrawAttrib;
    float mDisintegration;
    float mAlpha;
    float mAlphaModulation;
    float mAlphaReference;
    bool mEnableReflection;
    bool mEnableShadow;
    bool mEnableLOD;
    bool mEnableMotionBlur;
    bool mEnableSneaking;
    bool mModulationFirstFrame;
    bool mSelfIllum;
};

// An object's registration with the draw manager: its draw function, its
// visibility volume and its draw state.
class ClDrawAttrib : public ClAttribute
{
public:
    using DrawFunc = void (ClAttributeObj::*)(ClCamera&, int);
    // Hands the owner the lights that reach it before it is drawn.
    using SetLightsFunc = void (ClAttributeObj::*)(const ClDynamicLightManager::ClEngineLightList*);

    // Visibility volumes.
    static constexpr unsigned int scVolumeNone = 0xFFFFFFFFu;
    static constexpr unsigned int scVolumeAabb = 0;
    static constexpr unsigned int scVolumeSphere = 1;
    static constexpr unsigned int scVolumeObb = 2;

    // Objects whose alpha times alpha modulation is not above this are not drawn.
    static float sAlphaDropThreshold;

    ClDrawAttrib();

    // State reset and registration in the world; the manager calls it when
    // the attribute is added at once.
    void init();
    void release();

    void setVisibilityAabb(const ClVector3d& minimum, const ClVector3d& maximum);
    // The world box comes from the next setVisibilityMatrix.
    void setVisibilityObb(const ClVector3d& extents, const ClVector3d& minimum, const ClVector3d& maximum);
    void setVisibilitySphere(const ClVector3d& offset, float radius);
    // The owner's new world matrix.
    void setVisibilityMatrix(const ClMatrix& matrix);
    // The actor's extents at `matrix`; without an actor a point at `matrix`.
    void setVisibilityFromActor(const ClActor* actor, const ClMatrix& matrix);
    // The frustum's box test; its clip code goes to clip when given.
    bool isVisible(const ClCamera* camera, int* clip) const;
    void enableAlphaAdjust(bool on);
    // Fades the object out between 10 and 4 units from the camera.
    void adjustAlphaForCamera(const ClCamera& camera, float);

    bool fullyContained(const ClWorldCollisionNode* node) const;
    int findContainingSectorIndex() const;
    void findContainingNodeRecursive(ClWorldCollisionNode* node);
    void registerObject();
    void unregisterObject();
    void updateRegistration();

    ClWorldRegistration registration();

    ClDrawAttrib* mpManagerNextAttribInPool;
    ClDrawAttribState mState;
    ClWorldCollisionNode* mpNode;
    DrawFunc mpFunc;
    SetLightsFunc mpSetLightsFunc;
    ClVector3d mVisibilityAabbWorldMinimum;
    ClVector3d mVisibilityAabbWorldMaximum;
    ClSphere mVisibilitySphere;
    ClVector3d mVisibilitySphereLocalOffset;
    unsigned int mVisibilityType;
    int mSectorIndex;
    bool mEnableAlphaAdjust;
    ClMatrix mTransformation;
    ClVector3d mExtents;
};
