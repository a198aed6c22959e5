#include "QzEngine/Game/Objects/ClDrawAttrib.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

namespace
{
ClDrawAttrib* firstDrawAttrib(ClAttributeObj* object)
{
    return static_cast<ClDrawAttrib*>(object->findAttribute(eAttribDraw));
}

// Applies one setter to the first draw attribute of every object it visits.
template <typename Setter> class ClStateSettingVisitor : public ClTransformGraphVisitor
{
public:
    explicit ClStateSettingVisitor(const typename Setter::Value& value) : mValue(value) {}

    using ClTransformGraphVisitor::visit;
    int visit(ClTransformLeaf* leaf) override
    {
        if (leaf->mpAttributeObj)
        {
            if (ClDrawAttrib* attrib = firstDrawAttrib(leaf->mpAttributeObj))
            {
                Setter::apply(attrib->mState, mValue);
            }
        }
        return eVisitContinue;
    }

    typename Setter::Value mValue;
};

template <typename T, T ClDrawAttribState::*Field> struct ClSetField
{
    using Value = T;
    static void apply(ClDrawAttribState& state, const T& value) { state.*Field = value; }
};

struct ClSetModulationColor
{
    using Value = ClVector3d;
    static void apply(ClDrawAttribState& state, const ClVector3d& value) { state.setModulationColorFinal(value); }
};

using ClSetReflectionEnabled = ClSetField<bool, &ClDrawAttribState::mEnableReflection>;
using ClSetShadowEnabled = ClSetField<bool, &ClDrawAttribState::mEnableShadow>;
using ClSetLODEnabled = ClSetField<bool, &ClDrawAttribState::mEnableLOD>;
using ClSetMotionBlurEnabled = ClSetField<bool, &ClDrawAttribState::mEnableMotionBlur>;
using ClSetDisintegration = ClSetField<float, &ClDrawAttribState::mDisintegration>;
using ClSetAlpha = ClSetField<float, &ClDrawAttribState::mAlpha>;
using ClSetAlphaModulation = ClSetField<float, &ClDrawAttribState::mAlphaModulation>;

// Through the owner's own node when it has one, else to the owner alone; in
// both cases the first draw attribute of each object is written.
template <typename Setter> void propagate(const ClDrawAttribState& state, const typename Setter::Value& value)
{
    if (!state.mpOwnerDrawAttrib || !state.mpOwnerDrawAttrib->mpOwner)
    {
        return;
    }
    ClAttributeObj* object = state.mpOwnerDrawAttrib->mpOwner;
    if (object->mpTransformNode && object->mpTransformLeaf)
    {
        ClStateSettingVisitor<Setter> visitor(value);
        object->mpTransformNode->accept(&visitor);
    }
    else if (ClDrawAttrib* attrib = firstDrawAttrib(object))
    {
        Setter::apply(attrib->mState, value);
    }
}
} // namespace

void ClDrawAttribState::init(ClDrawAttrib* owner)
{
    mModulationColor = ClVector3d(1.0f, 1.0f, 1.0f);
    mpOwnerDrawAttrib = owner;
    mDisintegration = 0.0f;
    mAlpha = 1.0f;
    mAlphaModulation = 1.0f;
    mAlphaReference = 0.0f;
    mEnableReflection = false;
    mEnableShadow = true;
    mEnableLOD = true;
    mEnableMotionBlur = false;
    mEnableSneaking = false;
    mModulationFirstFrame = true;
    mSelfIllum = false;
}

void ClDrawAttribState::setReflectionEnabled(bool on)
{
    propagate<ClSetReflectionEnabled>(*this, on);
}

void ClDrawAttribState::setShadowEnabled(bool on)
{
    propagate<ClSetShadowEnabled>(*this, on);
}

void ClDrawAttribState::setLODEnabled(bool on)
{
    propagate<ClSetLODEnabled>(*this, on);
}

void ClDrawAttribState::setMotionBlurEnabled(bool on)
{
    propagate<ClSetMotionBlurEnabled>(*this, on);
}

void ClDrawAttribState::setDisintegration(float value)
{
    propagate<ClSetDisintegration>(*this, value);
}

void ClDrawAttribState::setAlpha(float value)
{
    propagate<ClSetAlpha>(*this, value);
}

void ClDrawAttribState::setAlphaModulation(float value)
{
    propagate<ClSetAlphaModulation>(*this, value);
}

void ClDrawAttribState::setModulationColor(const ClVector3d& color)
{
    propagate<ClSetModulationColor>(*this, color);
}

void ClDrawAttribState::setModulationColorFinal(const ClVector3d& c)
{
    if (mModulationFirstFrame)
    {
        mModulationColor = c;
        mModulationFirstFrame = false;
        return;
    }
    mModulationColor = ClVector3d(0.8f * mModulationColor.x + 0.2f * c.x, 0.8f * mModulationColor.y + 0.2f * c.y,
                                  0.8f * mModulationColor.z + 0.2f * c.z);
}

ClDrawAttrib::ClDrawAttrib()
    : ClAttribute(eAttribDraw), mpManagerNextAttribInPool(nullptr), mpNode(nullptr), mpFunc(nullptr),
      mVisibilityAabbWorldMinimum(0.0f, 0.0f, 0.0f),
      mVisibilityAabbWorldMaximum(0.0f, 0.0f, 0.0f), mVisibilitySphere{0.0f, 0.0f, 0.0f, 0.0f},
      mVisibilitySphereLocalOffset(0.0f, 0.0f, 0.0f), mVisibilityType(scVolumeNone), mSectorIndex(0),
      mEnableAlphaAdjust(true), mExtents(0.0f, 0.0f, 0.0f)
{
    mState.init(this);
    mTransformation.loadIdentity();
}

bool ClDrawAttrib::isVisible(const ClCamera* camera, int* flags) const
{
    if (flags)
    {
        *flags = 0;
    }
    if (!camera)
    {
        return false;
    }
    const ClFrustum& frustum = camera->mFrustum;
    switch (mVisibilityType)
    {
    case scVolumeAabb:
    {
        int crossed = 0;
        const bool visible = frustum.isBoundingBoxVisible(mVisibilityAabbWorldMinimum, mVisibilityAabbWorldMaximum,
                                                          crossed, mTransformation) != 0;
        if (flags)
        {
            *flags = crossed;
        }
        return visible;
    }
    case scVolumeSphere:
        return frustum.isSphereVisible(ClVector3d(mVisibilitySphere.mX, mVisibilitySphere.mY, mVisibilitySphere.mZ),
                                       mVisibilitySphere.mR);
    case scVolumeObb:
    {
        // The box's bounding sphere: its centre and the length of its half extents.
        const ClVector3d centre(mTransformation._41, mTransformation._42, mTransformation._43);
        return frustum.isSphereVisible(centre, mExtents.magnitude3d());
    }
    default:
        return mpOwner && frustum.isSphereVisible(mpOwner->mLocation.mPosition, 0.0f);
    }
}
