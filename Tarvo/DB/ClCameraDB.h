/*
 * Lays out a camera definition as a set of plain parameter groups held by value in one record, and
 * declares the table that loads and finds such records. The column list in the source file
 * addresses the groups by member pointer, so renaming a field means changing that list as well.
 * Most fields come from columns; the near plane, the bone flag and the whole turn-to group are set
 * in code.
 */
#pragma once
#include "Tarvo/DB/ClDBTable.h"

// The parameter groups of a camera definition, one per kind of camera component.
struct ClCameraSettingsParameters
{
    float mFOV;
    float mWideFOV;
    // Not read from the table; initialize sets it to 2.0.
    float mNearPlane;
    float mFarPlane;
};

struct ClRelativePositionParameters
{
    float mLocalOffsetX;
    float mLocalOffsetY;
    float mLocalOffsetZ;
    bool mDoUseOffsetWorldSpace;
    bool mDoAlignAxesByWorldSpace;
    // Derived in finishRow from mBoneIndex, so a change to the index afterwards does not update
    // it.
    bool mDoUseBone;
    int mBoneIndex;
};

struct ClCharOffsetParameters
{
    float mDistFromSubject;
    float mHeightAboveSubject;
    float mRotationSpeed;
    float mLookatOffsetFromSubjectX;
    float mLookatOffsetFromSubjectY;
    float mLookatOffsetFromSubjectZ;
    float mCameraBehindSubjectBias;
    // Read from CHAROFFSET_INVERSE_ROTATE and true when that column is absent.
    bool mDoHorizontalRotationClockwise;
    float mCameraNoDriftSafetyZone;
};

struct ClLerpParameters
{
    float mVelocity;
    float mMaxVelocity;
    float mRotationVelocity;
    float mAcceleration;
    float mEaseInDistance;
    int mEaseInCurveExponent;
    bool mbLerpOrientation;
    bool mbLerpFirstFrame;
    bool mbLerpLookAtPoint;
};

struct ClWorldCollisionParameters
{
    float mSweptSphereRadius;
    bool mResolveToFirstPerson;
};

struct ClCamSubjectAlphaParameters
{
    float mAlphaInDistance;
    float mAlphaOutDistance;
    float mSmallestAlphaAllowed;
};

struct ClStandard3rdPersonParameters
{
    float mHeight;
    float mMinHeight;
    float mMaxHeight;
    float mMaxRotationSpeed;
    float mMaxFollowSpeed;
    float mRotationAcceleration;
    float mRotationDeceleration;
    // Both radii default to 13, so a row that sets neither has no gap between them.
    float mOuterRadius;
    float mInnerRadius;
    bool mDoLerpFirstFrame;
    float mCollisionRadius;
    float mMaxAllowableDistanceFromSubj;
    float mDampenSpeed;
};

// Filled by position in ClCameraRecord::initialize, so the order of these fields must match the
// list there.
struct ClTurnToParameters
{
    float mfSpeed;
    float mfZoomInSpeed;
    float mfZoomOutSpeed;
    float mfPlayerDistThresh;
    float mfCameraDistThresh;
    bool mbAdjustX;
    bool mbAdjustY;
    bool mbAdjustZ;
    bool mbUsePlayersOnly;
    bool mbTurnTo;
};

// One named camera definition: its component list and their parameters.
class ClCameraRecord : public ClDBRecord
{
public:
    static constexpr int scComponentCount = 16;
    // Size in bytes of the record's name and of each component name, terminator included.
    static constexpr int scNameSize = 64;

    void initialize();

    char mName[scNameSize];
    ClCameraSettingsParameters mCameraSettingsData;
    ClRelativePositionParameters mCameraRelativePositionData;
    ClCharOffsetParameters mCharOffsetData;
    ClLerpParameters mLerpData;
    ClWorldCollisionParameters mWorldCollisionData;
    ClCamSubjectAlphaParameters mCamSubjectAlphaData;
    ClStandard3rdPersonParameters mStandard3rdPersonData;
    ClTurnToParameters mTurnToData;
    // Slot n comes from column COMPONENTn, 0 to 15.
    char mComponents[scComponentCount][scNameSize];
};

// The "CameraDB" table: camera definitions found by name.
class ClCameraDB : public ClDBTable<ClCameraRecord>
{
public:
    ClCameraDB();

    static ClCameraDB& instance();

    // The first row of exactly that name; null for none or a null name.
    const ClCameraRecord* getRecordByName(const char* name) const;

protected:
    void startRow(ClCameraRecord& row) override;
    eRow finishRow(ClCameraRecord& row, const ClEntry* entries, unsigned int count) override;
};
