#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

class ClImageView;

// The record of one control-point simulation inside a figure's animation
// binary; its control points, constraints, collision spheres, cuts and drawn
// strings follow it.
struct ClSimulationHeader
{
    QzBE<int32_t> mVersionMajor;
    QzBE<int32_t> mVersionMinor;
    QzBE<int32_t> mControlPointCount;
    QzBE<int32_t> mConstraintCount;
    QzBE<float> mGravity;
    QzBE<float> mSpringConstant;
    QzBE<int32_t> mCollisionSphereCount;
    QzBE<int32_t> mCutCount;
    QzBE<int32_t> mDrawStringCount;
    QzBE<int32_t> mSimType;
    QzBE<int32_t> mSpheresOffset;
    QzBE<int32_t> mPad1;
    QzBE<int32_t> mPad2;

    static constexpr uint32_t scControlPointSize = 48;
    static constexpr uint32_t scCollisionSphereSize = 32;
};
static_assert(sizeof(ClSimulationHeader) == 52);

struct ClSDFControlPoint
{
    // Strip number in the high 16 bits, place along the strip in the low.
    QzBE<int32_t> mInitializationId;
    int8_t mbHasRootDirection;
    uint8_t mPad[3];
    QzBE<float> mMass;
    QzBE<float> mRigidity;
    QzBE<float> mPosition[3];
    QzBE<float> mRootDirection[3];
    QzBE<int32_t> mBoneId;
    QzBE<float> mDampingFactor;
};
static_assert(sizeof(ClSDFControlPoint) == ClSimulationHeader::scControlPointSize);

// Constraint records start with their type word.
struct ClSDFSegmentLength
{
    QzBE<int32_t> mType;
    QzBE<int32_t> mPointA;
    QzBE<int32_t> mPointB;
    QzBE<float> mRestLength;
    QzBE<int32_t> mParameterId;
    QzBE<int32_t> mUnused[3];
};
static_assert(sizeof(ClSDFSegmentLength) == 32);

struct ClSDFStaticAttachment
{
    QzBE<int32_t> mType;
    QzBE<int32_t> mPoint;
    QzBE<float> mAnchor[3];
    QzBE<int32_t> mParameterId;
};
static_assert(sizeof(ClSDFStaticAttachment) == 24);

struct ClSDFBoneAttachment
{
    QzBE<int32_t> mType;
    QzBE<int32_t> mPoint;
    QzBE<int32_t> mBone;
    QzBE<int32_t> mUnused;
};
static_assert(sizeof(ClSDFBoneAttachment) == 16);

// A sphere on a figure's bone that the strands of its group collide with.
struct ClCollisionSphere
{
    QzBE<int32_t> mBone;
    QzBE<float> mRadius;
    QzBE<int32_t> mUnused1;
    QzBE<int32_t> mSphereGroup;
    QzBE<float> mOffset[3];
    QzBE<int32_t> mUnused2;
};
static_assert(sizeof(ClCollisionSphere) == ClSimulationHeader::scCollisionSphereSize);

// A cut record of the simulation data.
struct ClSDFCut
{
    QzBE<int32_t> mSegmentId;
    QzBE<float> mRatio;
    QzBE<int32_t> mPadding1;
    QzBE<int32_t> mPadding2;
};
static_assert(sizeof(ClSDFCut) == 16);

// One drawn strand through the listed points, in order.
struct ClSDFDrawString
{
    QzBE<uint32_t> mTextureIndex;
    QzBE<float> mTextureRepeat;
    QzBE<float> mWidth;
    QzBE<int32_t> mPointCount;
    // From the start of this record to its point count initialization ids.
    QzBE<int32_t> mPointsOffset;
    QzBE<int32_t> mUnused[3];

    const QzBE<int32_t>* pointIds() const
    {
        return reinterpret_cast<const QzBE<int32_t>*>(reinterpret_cast<const uint8_t*>(this) + mPointsOffset.get());
    }
};
static_assert(sizeof(ClSDFDrawString) == 32);

// Where the groups of a simulation record lie, each checked against the bytes
// the record may use.
struct ClSimulationLayout
{
    enum eConstraintType
    {
        eSegmentLength = 0,
        eStaticAttachment = 1,
        eBoneAttachment = 2,
    };

    // Character records carry bone attachments and their collision spheres
    // between the constraints and the cuts; generic ones neither.
    // False, with the view's log line, when anything lies outside.
    static bool locate(const ClImageView& record, bool character, ClSimulationLayout& out);

    // The size of a constraint record of this type, 0 for a type that ends
    // the initialization.
    static uint32_t constraintSize(int32_t type, bool character);

    const ClSimulationHeader* mpHeader = nullptr;
    const ClSDFControlPoint* mpControlPoints = nullptr;
    int mControlPointCount = 0;
    // The constraint records up to the first whose type ends the
    // initialization; `mbEndsEarly` when there is one (nothing after it is read).
    const uint8_t* mpConstraints = nullptr;
    int mConstraintCount = 0;
    bool mbEndsEarly = false;
    const ClCollisionSphere* mpSpheres = nullptr;
    int mSphereCount = 0;
    const ClSDFCut* mpCuts = nullptr;
    int mCutCount = 0;
    const ClSDFDrawString* mpDrawStrings = nullptr;
    int mDrawStringCount = 0;
};
