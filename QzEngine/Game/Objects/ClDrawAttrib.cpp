/*
 * Keeps how an object is drawn and where it counts as visible, and ties both to the world's
 * collision nodes. State setters go through propagate, which finds the owner and writes the first
 * draw attribute of each object reached, so they need an owner to have any effect. The volume
 * setters turn a box, oriented box or sphere into one world box; isVisible tests that box and
 * registration passes it on to the world. A sphere or oriented box needs setVisibilityMatrix
 * whenever its owner moves, while a plain box has to be given anew.
 */
#include "QzEngine/Game/Objects/ClDrawAttrib.h"

#include "QzEngine/Game/Actor/ClActor.h"

#include <cmath>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClWorldRegistration.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

namespace
{
// Null when the object has no draw attribute. The cast is valid because ClDrawAttrib passes
// eAttribDraw to its base, the same key used for the search.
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

// Colours do not go through ClSetField because each state has to blend the new colour with its own
// previous one.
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
    // A state with no owner yet has no object to start from, so the value is dropped, not kept for
    // later.
    if (!state.mpOwnerDrawAttrib || !state.mpOwnerDrawAttrib->mpOwner)
    {
        return;
    }
    ClAttributeObj* object = state.mpOwnerDrawAttrib->mpOwner;
    // The owner is reached through the walk in the first case and directly in the second, not by
    // both. That matters for colours: applying one twice would blend it twice.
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
    // Each call keeps 80 percent of the old colour and takes 20 percent of the new. With 0.0 given
    // each time, a channel at 1.0 goes to 0.8, 0.64 and 0.512, so the speed of the change depends
    // on the number of calls, not on time.
    mModulationColor = ClVector3d(0.8f * mModulationColor.x + 0.2f * c.x, 0.8f * mModulationColor.y + 0.2f * c.y,
                                  0.8f * mModulationColor.z + 0.2f * c.z);
}

float ClDrawAttrib::sAlphaDropThreshold = 0.0f;

ClDrawAttrib::ClDrawAttrib()
    : ClAttribute(eAttribDraw), mpManagerNextAttribInPool(nullptr), mpNode(nullptr), mpFunc(nullptr),
      mpSetLightsFunc(nullptr), mVisibilityAabbWorldMinimum(0.0f, 0.0f, 0.0f),
      mVisibilityAabbWorldMaximum(0.0f, 0.0f, 0.0f), mVisibilitySphere{0.0f, 0.0f, 0.0f, 0.0f},
      mVisibilitySphereLocalOffset(0.0f, 0.0f, 0.0f), mVisibilityType(scVolumeNone), mSectorIndex(0),
      mEnableAlphaAdjust(true), mExtents(0.0f, 0.0f, 0.0f)
{
    mState.init(this);
    mTransformation.loadIdentity();
}

void ClDrawAttrib::init()
{
    // Resets the state a second time after the constructor, so settings made before this call are
    // lost.
    mState.init(this);
    registerObject();
}

void ClDrawAttrib::release()
{
    unregisterObject();
}

void ClDrawAttrib::setVisibilityAabb(const ClVector3d& minimum, const ClVector3d& maximum)
{
    mVisibilityType = scVolumeAabb;
    mVisibilityAabbWorldMinimum = minimum;
    mVisibilityAabbWorldMaximum = maximum;
    if (mpOwner)
    {
        updateRegistration();
    }
}

void ClDrawAttrib::setVisibilityObb(const ClVector3d& extents, const ClVector3d& minimum, const ClVector3d& maximum)
{
    mVisibilityType = scVolumeObb;
    mExtents = extents;
    mVisibilityAabbWorldMinimum = minimum;
    mVisibilityAabbWorldMaximum = maximum;
}

void ClDrawAttrib::setVisibilitySphere(const ClVector3d& offset, float radius)
{
    // The type is set first because setVisibilityMatrix picks its branch by it. Without an owner
    // only the offset and radius are stored, and the centre and world box stay as they were until
    // a matrix is given.
    mVisibilityType = scVolumeSphere;
    mVisibilitySphereLocalOffset = offset;
    mVisibilitySphere.mR = radius;
    if (mpOwner)
    {
        setVisibilityMatrix(mpOwner->mLocation.mMatrix);
    }
}

void ClDrawAttrib::setVisibilityMatrix(const ClMatrix& matrix)
{
    // The offset is transformed but the radius is kept, so scale in the matrix does not change it.
    // A centre of (5, 0, 0) with radius 2 gives the box (3, -2, -2) to (7, 2, 2).
    if (mVisibilityType == scVolumeSphere)
    {
        const ClVector3d centre = matrix.transform4x3(mVisibilitySphereLocalOffset);
        const float r = mVisibilitySphere.mR;
        mVisibilitySphere = ClSphere{centre.x, centre.y, centre.z, r};
        mVisibilityAabbWorldMinimum = centre - ClVector3d(r, r, r);
        mVisibilityAabbWorldMaximum = centre + ClVector3d(r, r, r);
    }
    else if (mVisibilityType == scVolumeObb)
    {
        mTransformation = matrix;
        constexpr float largest = 3.4028235e38f;
        // Starts inside out, so the first corner replaces both limits.
        ClVector3d lo(largest, largest, largest);
        ClVector3d hi(-largest, -largest, -largest);
        for (int corner = 0; corner < 8; ++corner)
        {
            // Bits 0, 1 and 2 of corner choose the sign of x, y and z: corner 5 is binary 101 and
            // gives +x, -y, +z.
            const ClVector3d local((corner & 1) ? mExtents.x : -mExtents.x, (corner & 2) ? mExtents.y : -mExtents.y,
                                   (corner & 4) ? mExtents.z : -mExtents.z);
            const ClVector3d p = matrix.transform4x3(local);
            for (int c = 0; c < 3; ++c)
            {
                lo.v[c] = std::fmin(lo.v[c], p.v[c]);
                hi.v[c] = std::fmax(hi.v[c], p.v[c]);
            }
        }
        mVisibilityAabbWorldMinimum = lo;
        mVisibilityAabbWorldMaximum = hi;
    }
    else
    {
        // A plain box is already in world space and no volume has nothing to place, so neither is
        // changed or registered again.
        return;
    }
    if (mpOwner)
    {
        updateRegistration();
    }
}

bool ClDrawAttrib::isVisible(const ClCamera* camera, int* clip) const
{
    // The alpha test is negated so that a NaN product is also refused. scVolumeNone is the largest
    // unsigned value, so the last test catches it. These early returns leave clip unwritten.
    if (!camera || !(mState.mAlpha * mState.mAlphaModulation > sAlphaDropThreshold) || mVisibilityType > scVolumeObb)
    {
        return false;
    }
    int flags = 0;
    const int visible = camera->mFrustum.isBoundingBoxVisible(mVisibilityAabbWorldMinimum, mVisibilityAabbWorldMaximum,
                                                              flags, camera->mWorldToViewMatrix);
    if (clip)
    {
        *clip = flags;
    }
    return visible != 0;
}

void ClDrawAttrib::enableAlphaAdjust(bool on)
{
    mEnableAlphaAdjust = on;
    // Undoes a fade left by the last adjustment; with adjusting off, adjustAlphaForCamera would
    // not bring it back to 1.
    mState.setAlphaModulation(1.0f);
}

void ClDrawAttrib::adjustAlphaForCamera(const ClCamera& camera, float)
{
    if (!mEnableAlphaAdjust)
    {
        return;
    }
    // Boxes, oriented boxes and no volume at all measure from the world box.
    const ClVector3d centre = mVisibilityType == scVolumeSphere
                                  ? ClVector3d(mVisibilitySphere.mX, mVisibilitySphere.mY, mVisibilitySphere.mZ)
                                  : (mVisibilityAabbWorldMinimum + mVisibilityAabbWorldMaximum) * 0.5f;
    const float d = (camera.getCamPosition() - centre).magnitude3d();
    // The fade is linear: 7 units give (7 - 4) / 6 = 0.5, 4 or less gives 0, and 10 gives 1.
    const float modulation = d > 10.0f ? 1.0f : std::fmin(std::fmax((d - 4.0f) / (10.0f - 4.0f), 0.0f), 1.0f);
    mState.setAlphaModulation(modulation);
}

bool ClDrawAttrib::fullyContained(const ClWorldCollisionNode* node) const
{
    return const_cast<ClDrawAttrib*>(this)->registration().fullyContained(node);
}

int ClDrawAttrib::findContainingSectorIndex() const
{
    return const_cast<ClDrawAttrib*>(this)->registration().findContainingSectorIndex();
}

void ClDrawAttrib::findContainingNodeRecursive(ClWorldCollisionNode* node)
{
    registration().findContainingNodeRecursive(node);
}

void ClDrawAttrib::registerObject()
{
    registration().registerObject();
}

void ClDrawAttrib::unregisterObject()
{
    registration().unregisterObject();
}

void ClDrawAttrib::updateRegistration()
{
    registration().updateRegistration();
}

ClWorldRegistration ClDrawAttrib::registration()
{
    // Made anew on each call from the present box, so the box must be written before the
    // registration is updated.
    return ClWorldRegistration(*this, mVisibilityAabbWorldMinimum, mVisibilityAabbWorldMaximum, mpNode, mSectorIndex,
                               &ClAttributeObj::mDrawRegistrationIndex);
}

void ClDrawAttrib::setVisibilityFromActor(const ClActor* actor, const ClMatrix& matrix)
{
    if (actor)
    {
        ClVector3d minimum;
        ClVector3d maximum;
        actor->getVisibilityExtents(matrix, minimum, maximum);
        setVisibilityAabb(minimum, maximum);
    }
    else if (!mpOwner || &matrix != &mpOwner->mLocation.mMatrix)
    {
        // setVisibilitySphere places the point by the owner's own matrix, so the given one must be
        // applied after it. Another matrix with equal values also comes here, since addresses are
        // compared.
        setVisibilitySphere(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f);
        setVisibilityMatrix(matrix);
    }
    else
    {
        // The sphere and then the matrix would place it twice at the same
        // spot: place it once and register as those two would have.
        mVisibilityType = scVolumeSphere;
        mVisibilitySphereLocalOffset = ClVector3d(0.0f, 0.0f, 0.0f);
        mVisibilitySphere.mR = 0.0f;
        const ClVector3d centre = matrix.transform4x3(mVisibilitySphereLocalOffset);
        mVisibilitySphere = ClSphere{centre.x, centre.y, centre.z, 0.0f};
        const ClVector3d none(0.0f, 0.0f, 0.0f);
        mVisibilityAabbWorldMinimum = centre - none;
        mVisibilityAabbWorldMaximum = centre + none;
        // Read before the update, which can change mpNode. The second update is skipped only when
        // there was no node before and none after.
        const bool registered = mpNode != nullptr;
        updateRegistration();
        // A registration that found no node would find none again.
        if (registered || mpNode)
        {
            updateRegistration();
        }
    }
}
