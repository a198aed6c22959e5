#include "Tarvo/DB/ClCameraDB.h"

#include <cstring>

#include "QzMath/QzString.h"

namespace
{
ClCameraDB sCameraDB;
}

void ClCameraRecord::initialize()
{
    mID = -1;
    mName[0] = '\0';
    for (char* component : mComponents)
    {
        component[0] = '\0';
    }
    mCameraSettingsData = {45.0f, 45.0f, 2.0f, 1024.0f};
    mCameraRelativePositionData = {0.0f, 0.0f, 0.0f, false, false, false, 0};
    mCharOffsetData = {10.0f, 8.0f, 2.0f, 0.0f, 0.0f, 5.0f, 0.0f, true, 0.7f};
    mLerpData = {0.0f, 120.0f, 4.0f, 6.0f, 10.0f, 2, true, false, false};
    mWorldCollisionData = {1.0f, false};
    // Rows are expected to give the smallest alpha; without it the subject may fade out whole.
    mCamSubjectAlphaData = {3.0f, 0.3f, 0.0f};
    mStandard3rdPersonData = {0.0f, 0.0f, 0.0f, 6.0f, 24.0f, 19.0f, 15.0f, 13.0f, 13.0f, true, 1.0f, 30.0f, 0.5f};
    mTurnToData = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, false, false, false, true, true};
}

ClCameraDB::ClCameraDB() : ClDB("CameraDB")
{
}

ClCameraDB& ClCameraDB::instance()
{
    return sCameraDB;
}

bool ClCameraDB::load(unsigned char* image, unsigned int size)
{
    if (!ClDB::load(image, size))
    {
        return false;
    }
    ClCameraRecord* rows = allocateRecords<ClCameraRecord>();
    if (!rows)
    {
        return false;
    }
    const ClEntry* e = nullptr;
    unsigned int n = 0;
    ClRecordCursor cursor(*this);
    for (uint32_t i = 0; cursor.next(e, n); ++i)
    {
        ClCameraRecord& row = rows[i];
        row.initialize();
        setEntryData("NAME", e, n, row.mName, ClCameraRecord::scNameSize);
        for (int c = 0; c < ClCameraRecord::scComponentCount; ++c)
        {
            char column[16];
            QzSnprintf(column, sizeof(column), "COMPONENT%d", c);
            setEntryData(column, e, n, row.mComponents[c], ClCameraRecord::scNameSize);
        }
        ClRelativePositionParameters& relative = row.mCameraRelativePositionData;
        setEntryData("RELATIVEPOSITION_LOCALOFFSET_X", e, n, relative.mLocalOffsetX);
        setEntryData("RELATIVEPOSITION_LOCALOFFSET_Y", e, n, relative.mLocalOffsetY);
        setEntryData("RELATIVEPOSITION_LOCALOFFSET_Z", e, n, relative.mLocalOffsetZ);
        setEntryData("RELATIVEPOSITION_IS_OFFSET_IN_WORLD_SPACE", e, n, relative.mDoUseOffsetWorldSpace);
        setEntryData("RELATIVEPOSITION_IS_AXES_WORLD_ALIGNED", e, n, relative.mDoAlignAxesByWorldSpace);
        if (setEntryData("RELATIVEPOSITION_ATTACH_TO_BONE", e, n, relative.mBoneIndex) && relative.mBoneIndex != 0)
        {
            relative.mDoUseBone = true;
        }
        ClCharOffsetParameters& offset = row.mCharOffsetData;
        setEntryData("CHAROFFSET_DISTFROMSUBJECT", e, n, offset.mDistFromSubject);
        setEntryData("CHAROFFSET_HEIGHTABOVESUBJECT", e, n, offset.mHeightAboveSubject);
        setEntryData("CHAROFFSET_ROTATIONSPEED", e, n, offset.mRotationSpeed);
        setEntryData("CHAROFFSET_LOOKATOFFSETX", e, n, offset.mLookatOffsetFromSubjectX);
        setEntryData("CHAROFFSET_LOOKATOFFSETY", e, n, offset.mLookatOffsetFromSubjectY);
        setEntryData("CHAROFFSET_LOOKATOFFSETZ", e, n, offset.mLookatOffsetFromSubjectZ);
        setEntryData("CHAROFFSET_CAMERABEHINDSUBJECTBIAS", e, n, offset.mCameraBehindSubjectBias);
        setEntryData("CHAROFFSET_INVERSE_ROTATE", e, n, offset.mDoHorizontalRotationClockwise);
        setEntryData("CHAROFFSET_NO_DRIFT_SAFETY_ZONE", e, n, offset.mCameraNoDriftSafetyZone);
        ClStandard3rdPersonParameters& third = row.mStandard3rdPersonData;
        setEntryData("STANDARD3RDPERSON_HEIGHT", e, n, third.mHeight);
        setEntryData("STANDARD3RDPERSON_HEIGHT_MIN", e, n, third.mMinHeight);
        setEntryData("STANDARD3RDPERSON_HEIGHT_MAX", e, n, third.mMaxHeight);
        setEntryData("STANDARD3RDPERSON_MAX_ROTATION_SPEED", e, n, third.mMaxRotationSpeed);
        setEntryData("STANDARD3RDPERSON_MAX_FOLLOW_SPEED", e, n, third.mMaxFollowSpeed);
        setEntryData("STANDARD3RDPERSON_ROTATION_ACCEL", e, n, third.mRotationAcceleration);
        setEntryData("STANDARD3RDPERSON_ROTATION_DECEL", e, n, third.mRotationDeceleration);
        setEntryData("STANDARD3RDPERSON_OUTER_RADIUS", e, n, third.mOuterRadius);
        setEntryData("STANDARD3RDPERSON_INNER_RADIUS", e, n, third.mInnerRadius);
        setEntryData("STANDARD3RDPERSON_LERP_FIRST_FRAME", e, n, third.mDoLerpFirstFrame);
        setEntryData("STANDARD3RDPERSON_COLLISION_RADIUS", e, n, third.mCollisionRadius);
        setEntryData("STANDARD3RDPERSON_MAX_ALLOWABLE_DISTANCE", e, n, third.mMaxAllowableDistanceFromSubj);
        setEntryData("STANDARD3RDPERSON_DAMPEN", e, n, third.mDampenSpeed);
        ClLerpParameters& lerp = row.mLerpData;
        setEntryData("LERP_VELOCITY", e, n, lerp.mVelocity);
        setEntryData("LERP_MAXVELOCITY", e, n, lerp.mMaxVelocity);
        setEntryData("LERP_ROTATIONVELOCITY", e, n, lerp.mRotationVelocity);
        setEntryData("LERP_ACCELERATION", e, n, lerp.mAcceleration);
        setEntryData("LERP_EASEIN_DISTANCE", e, n, lerp.mEaseInDistance);
        setEntryData("LERP_EASEIN_SLOWDOWNEXPONENT", e, n, lerp.mEaseInCurveExponent);
        setEntryData("LERP_LERPORIENTATION", e, n, lerp.mbLerpOrientation);
        setEntryData("LERP_LERPFIRSTFRAME", e, n, lerp.mbLerpFirstFrame);
        setEntryData("LERP_FORCE_LERP_LOOKAT", e, n, lerp.mbLerpLookAtPoint);
        setEntryData("WORLDCOLLISION_SWEPTSPHERERADIUS", e, n, row.mWorldCollisionData.mSweptSphereRadius);
        setEntryData("WORLDCOLLISION_RESOLVE_FIRST_PERSON", e, n, row.mWorldCollisionData.mResolveToFirstPerson);
        ClCamSubjectAlphaParameters& alpha = row.mCamSubjectAlphaData;
        setEntryData("CAMSUBJECTALPHA_ALPHA_IN", e, n, alpha.mAlphaInDistance);
        setEntryData("CAMSUBJECTALPHA_ALPHA_OUT", e, n, alpha.mAlphaOutDistance);
        setEntryData("CAMSUBJECTALPHA_SMALLEST_ALLOWED_ALPHA", e, n, alpha.mSmallestAlphaAllowed);
        ClCameraSettingsParameters& settings = row.mCameraSettingsData;
        setEntryData("CAMERASETTINGS_FOV", e, n, settings.mFOV);
        setEntryData("CAMERASETTINGS_FOV_WS", e, n, settings.mWideFOV);
        setEntryData("CAMERASETTINGS_FARPLANE", e, n, settings.mFarPlane);
    }
    return true;
}

const ClCameraRecord* ClCameraDB::getRecordByName(const char* name) const
{
    const ClCameraRecord* rows = static_cast<const ClCameraRecord*>(mpRecords);
    for (uint32_t i = 0; name && rows && i < getRecordCount(); ++i)
    {
        if (std::strcmp(rows[i].mName, name) == 0)
        {
            return &rows[i];
        }
    }
    return nullptr;
}
