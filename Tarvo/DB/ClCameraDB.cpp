/*
 * Loads camera definitions and finds them by name. A record is made of parameter groups, and most
 * columns reach their field in two steps, first the group and then the member inside it. startRow
 * gives each row its defaults, including near plane and turn-to values that no column sets.
 * finishRow runs on a row whose columns are already read; it adds the numbered component names and
 * works out the bone flag.
 */
#include "Tarvo/DB/ClCameraDB.h"

#include <cstring>

#include "QzMath/QzString.h"

namespace
{
using R = ClCameraRecord;
using Relative = ClRelativePositionParameters;
using Offset = ClCharOffsetParameters;
using Third = ClStandard3rdPersonParameters;
using Lerp = ClLerpParameters;
using Collision = ClWorldCollisionParameters;
using Alpha = ClCamSubjectAlphaParameters;
using Settings = ClCameraSettingsParameters;

// These pointers to the groups are template arguments in the column list, so they must be
// compile-time constants.
constexpr auto scRelative = &R::mCameraRelativePositionData;
constexpr auto scOffset = &R::mCharOffsetData;
constexpr auto scThird = &R::mStandard3rdPersonData;
constexpr auto scLerp = &R::mLerpData;
constexpr auto scCollision = &R::mWorldCollisionData;
constexpr auto scAlpha = &R::mCamSubjectAlphaData;
constexpr auto scSettings = &R::mCameraSettingsData;

// A row without the smallest alpha lets the subject fade out whole (0), as a
// stack's own subject-alpha member does.
constexpr ClDBColumn<R> scaColumns[] = {
    column<&R::mName>("NAME"),
    column<scRelative, &Relative::mLocalOffsetX>("RELATIVEPOSITION_LOCALOFFSET_X"),
    column<scRelative, &Relative::mLocalOffsetY>("RELATIVEPOSITION_LOCALOFFSET_Y"),
    column<scRelative, &Relative::mLocalOffsetZ>("RELATIVEPOSITION_LOCALOFFSET_Z"),
    column<scRelative, &Relative::mDoUseOffsetWorldSpace>("RELATIVEPOSITION_IS_OFFSET_IN_WORLD_SPACE"),
    column<scRelative, &Relative::mDoAlignAxesByWorldSpace>("RELATIVEPOSITION_IS_AXES_WORLD_ALIGNED"),
    column<scRelative, &Relative::mBoneIndex>("RELATIVEPOSITION_ATTACH_TO_BONE"),
    column<scOffset, &Offset::mDistFromSubject>("CHAROFFSET_DISTFROMSUBJECT", 10.0),
    column<scOffset, &Offset::mHeightAboveSubject>("CHAROFFSET_HEIGHTABOVESUBJECT", 8.0),
    column<scOffset, &Offset::mRotationSpeed>("CHAROFFSET_ROTATIONSPEED", 2.0),
    column<scOffset, &Offset::mLookatOffsetFromSubjectX>("CHAROFFSET_LOOKATOFFSETX"),
    column<scOffset, &Offset::mLookatOffsetFromSubjectY>("CHAROFFSET_LOOKATOFFSETY"),
    column<scOffset, &Offset::mLookatOffsetFromSubjectZ>("CHAROFFSET_LOOKATOFFSETZ", 5.0),
    column<scOffset, &Offset::mCameraBehindSubjectBias>("CHAROFFSET_CAMERABEHINDSUBJECTBIAS"),
    column<scOffset, &Offset::mDoHorizontalRotationClockwise>("CHAROFFSET_INVERSE_ROTATE", true),
    column<scOffset, &Offset::mCameraNoDriftSafetyZone>("CHAROFFSET_NO_DRIFT_SAFETY_ZONE", 0.7),
    column<scThird, &Third::mHeight>("STANDARD3RDPERSON_HEIGHT"),
    column<scThird, &Third::mMinHeight>("STANDARD3RDPERSON_HEIGHT_MIN"),
    column<scThird, &Third::mMaxHeight>("STANDARD3RDPERSON_HEIGHT_MAX"),
    column<scThird, &Third::mMaxRotationSpeed>("STANDARD3RDPERSON_MAX_ROTATION_SPEED", 6.0),
    column<scThird, &Third::mMaxFollowSpeed>("STANDARD3RDPERSON_MAX_FOLLOW_SPEED", 24.0),
    column<scThird, &Third::mRotationAcceleration>("STANDARD3RDPERSON_ROTATION_ACCEL", 19.0),
    column<scThird, &Third::mRotationDeceleration>("STANDARD3RDPERSON_ROTATION_DECEL", 15.0),
    column<scThird, &Third::mOuterRadius>("STANDARD3RDPERSON_OUTER_RADIUS", 13.0),
    column<scThird, &Third::mInnerRadius>("STANDARD3RDPERSON_INNER_RADIUS", 13.0),
    column<scThird, &Third::mDoLerpFirstFrame>("STANDARD3RDPERSON_LERP_FIRST_FRAME", true),
    column<scThird, &Third::mCollisionRadius>("STANDARD3RDPERSON_COLLISION_RADIUS", 1.0),
    column<scThird, &Third::mMaxAllowableDistanceFromSubj>("STANDARD3RDPERSON_MAX_ALLOWABLE_DISTANCE", 30.0),
    column<scThird, &Third::mDampenSpeed>("STANDARD3RDPERSON_DAMPEN", 0.5),
    column<scLerp, &Lerp::mVelocity>("LERP_VELOCITY"),
    column<scLerp, &Lerp::mMaxVelocity>("LERP_MAXVELOCITY", 120.0),
    column<scLerp, &Lerp::mRotationVelocity>("LERP_ROTATIONVELOCITY", 4.0),
    column<scLerp, &Lerp::mAcceleration>("LERP_ACCELERATION", 6.0),
    column<scLerp, &Lerp::mEaseInDistance>("LERP_EASEIN_DISTANCE", 10.0),
    column<scLerp, &Lerp::mEaseInCurveExponent>("LERP_EASEIN_SLOWDOWNEXPONENT", 2),
    column<scLerp, &Lerp::mbLerpOrientation>("LERP_LERPORIENTATION", true),
    column<scLerp, &Lerp::mbLerpFirstFrame>("LERP_LERPFIRSTFRAME"),
    column<scLerp, &Lerp::mbLerpLookAtPoint>("LERP_FORCE_LERP_LOOKAT"),
    column<scCollision, &Collision::mSweptSphereRadius>("WORLDCOLLISION_SWEPTSPHERERADIUS", 1.0),
    column<scCollision, &Collision::mResolveToFirstPerson>("WORLDCOLLISION_RESOLVE_FIRST_PERSON"),
    column<scAlpha, &Alpha::mAlphaInDistance>("CAMSUBJECTALPHA_ALPHA_IN", 3.0),
    column<scAlpha, &Alpha::mAlphaOutDistance>("CAMSUBJECTALPHA_ALPHA_OUT", 0.3),
    column<scAlpha, &Alpha::mSmallestAlphaAllowed>("CAMSUBJECTALPHA_SMALLEST_ALLOWED_ALPHA", 0.0),
    column<scSettings, &Settings::mFOV>("CAMERASETTINGS_FOV", 45.0),
    column<scSettings, &Settings::mWideFOV>("CAMERASETTINGS_FOV_WS", 45.0),
    column<scSettings, &Settings::mFarPlane>("CAMERASETTINGS_FARPLANE", 1024.0),
};

ClCameraDB sCameraDB;
} // namespace

void ClCameraRecord::initialize()
{
    *this = ClCameraRecord();
    // Runs after the record is cleared, so columns listed without a default stay zero.
    ClDB::setDefaults<ClCameraRecord>(*this, scaColumns);
    // The near plane has no column, so every row has 2.0, while the far plane can be set and
    // defaults to 1024.
    mCameraSettingsData.mNearPlane = 2.0f;
    // The values go in by position: three speeds of 1, two distance thresholds of 0, no axis
    // adjusted, then mbUsePlayersOnly and mbTurnTo on. Reordering the fields of ClTurnToParameters
    // would shift them without notice.
    mTurnToData = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, false, false, false, true, true};
}

ClCameraDB::ClCameraDB() : ClDBTable("CameraDB", scaColumns)
{
}

ClCameraDB& ClCameraDB::instance()
{
    return sCameraDB;
}

void ClCameraDB::startRow(ClCameraRecord& row)
{
    // Without this a row would lack the near plane and turn-to values, which are set in initialize
    // alone.
    row.initialize();
}

ClDBTable<ClCameraRecord>::eRow ClCameraDB::finishRow(ClCameraRecord& row, const ClEntry* entries, unsigned int count)
{
    for (int c = 0; c < ClCameraRecord::scComponentCount; ++c)
    {
        // The longest name, COMPONENT15, takes 12 bytes with its terminator, so 16 is enough. A
        // component count of more than six digits would not fit.
        char column[16];
        QzSnprintf(column, sizeof(column), "COMPONENT%d", c);
        // The column number is also the slot, so COMPONENT3 fills mComponents[3] and a gap in the
        // numbering stays a gap in the list. The size passed is that of one slot.
        setEntryData(column, entries, count, row.mComponents[c], ClCameraRecord::scNameSize);
    }
    // Bone 0 means no bone: an index of 7 turns the flag on, 0 or a missing column leaves it off.
    // A negative index also turns it on.
    row.mCameraRelativePositionData.mDoUseBone = row.mCameraRelativePositionData.mBoneIndex != 0;
    return ROW_KEEP;
}

const ClCameraRecord* ClCameraDB::getRecordByName(const char* name) const
{
    // Case counts here, unlike the name lookup in ClAttackDB. The null test comes first because
    // strcmp must not be given a null pointer.
    return name ? findRow([name](const ClCameraRecord& row) { return std::strcmp(row.mName, name) == 0; }) : nullptr;
}
