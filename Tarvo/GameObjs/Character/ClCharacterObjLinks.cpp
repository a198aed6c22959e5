// Whether a two-character linked move may start, and where both go for it.
#include <algorithm>
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// Searches the linked animation records for a pair, one for each character, that suits what both
// are playing, their distance, their facing and the ground around them. The search works out where
// each should stand, checks that those places are level enough and reachable, and moves on to the
// next pair when a test fails. Only when a pair passes everything are the link timeout and both
// actors' linked data written, so a refused move leaves them as they were.
constexpr float scPi = 3.14159265f;
constexpr float scTwoPi = 6.28318531f;
constexpr float scDegToRad = 0.017453292f;
constexpr float scGroundProbe = 6.0f;
constexpr float scUnset = -1.0f;

// One turn is added or taken at most, so the input must lie within three pi either way to land in
// the range from -pi to pi.
float wrap(float angle)
{
    if (angle > scPi)
    {
        angle -= scTwoPi;
    }
    if (angle < -scPi)
    {
        angle += scTwoPi;
    }
    return angle;
}

// A zero vector stays as it is.
ClVector3d unit(ClVector3d v)
{
    const float m = v.magnitude3d();
    return m > 0.0f ? v * (1.0f / m) : v;
}

ClVector3d forwardOf(const ClCharacterObj& c)
{
    return c.mLocation.mMatrix.getRow1() * -1.0f;
}

// The facing of `from` towards `to`, against the record's window.
bool facingFits(const ClCharacterObj& from, const ClCharacterObj& to, const ClLinkedAnimRecord& record)
{
    ClVector3d f = forwardOf(from);
    ClVector3d d = to.mLocation.mPosition - from.mLocation.mPosition;
    // Facing is judged on the ground plane, so a height difference between the two does not tilt
    // the angle.
    f.z = 0.0f;
    d.z = 0.0f;
    // A product a hair past 1 would make acos NaN and fail every test.
    const float dot = std::clamp(dotProduct3d(unit(f), unit(d)), -1.0f, 1.0f);
    // acos yields 0 to 180 degrees, whichever side the target is on. With an ideal facing of 90
    // and a window of -30 to 30, a target at 100 degrees leaves 10 and fits, while one at 170
    // leaves 80 and fails.
    const float angle = wrap(std::acos(dot) - record.mIdealFacing * scDegToRad);
    return record.mMinFacing * scDegToRad <= angle && angle <= record.mMaxFacing * scDegToRad;
}

// Straight down from above the point onto the walkable world.
bool probeGround(const ClVector3d& at, ClVector3d& ground)
{
    ClCollisionArg arg;
    arg.setSegment(at + ClVector3d(0.0f, 0.0f, scGroundProbe), at - ClVector3d(0.0f, 0.0f, scGroundProbe));
    arg.mObjectInclusionMask = 8;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 8;
    arg.mInclusionFlagMask = 1;
    if (!ClCollisionManager::smManager.isPointCollisionAll(arg))
    {
        return false;
    }
    // The ratio is the share of the segment covered before the hit. For a point at z 2 the probe
    // runs from 8 down to -4, so a ratio of 0.5 puts the ground at 8 - 12 * 0.5 = 2. On a miss the
    // caller's ground is left untouched.
    ground = arg.mPosition + arg.mDelta * arg.mDeltaRatio;
    return true;
}

// The input plays the id inside the record's window; both windows unset
// accept only the frame the input looped in.
bool playsInWindow(const ClMixerInputKeyframe* input, int animId, const ClLinkedAnimRecord& record)
{
    if (!input || input->mUnresolvedIndex != animId)
    {
        return false;
    }
    if (record.mMinWindow == scUnset && record.mMaxWindow == scUnset)
    {
        return input->mLoopedThisFrame;
    }
    const float time = float(input->mTime);
    // The upper end is exclusive: a window of 0.2 to 0.5 takes 0.2 but not 0.5. An unset maximum
    // leaves the window open to the end.
    return time >= record.mMinWindow && (time < record.mMaxWindow || record.mMaxWindow == scUnset);
}

int boundedCount(int count)
{
    // Counts come from the record, so they are held to the size of its arrays before any loop
    // indexes them.
    return std::clamp(count, 0, ClLinkedAnimRecord::scMaxIds);
}
} // namespace

// Tests one character against its own record: every required input set, no prohibited one set, no
// excluded animation playing, and at least one allowed source animation in its window. Either of
// the two blended animations may satisfy the last test, but either one can also veto the move.
bool ClCharacterObj::canPlayLinkedAnim(const ClLinkedAnimRecord* record)
{
    if (!record)
    {
        return false;
    }
    for (int i = 0; i < boundedCount(record->mNumRequiredInputs); ++i)
    {
        if (!isInputSet(record->mRequiredInputs[i]))
        {
            return false;
        }
    }
    for (int i = 0; i < boundedCount(record->mNumProhibitedInputs); ++i)
    {
        if (isInputSet(record->mProhibitedInputs[i]))
        {
            return false;
        }
    }
    const ClRuvoActor* const actor = getRuvoActor();
    const ClRuvoFigure* const figure = actor ? actor->mpThisFramesRuvoFigure : nullptr;
    const ClMixerInputKeyframe* const primary = figure ? figure->getPrimaryAnim() : nullptr;
    const ClMixerInputKeyframe* const secondary = figure ? figure->getSecondaryAnim() : nullptr;
    if (!primary && !secondary)
    {
        return false;
    }
    for (int i = 0; i < boundedCount(record->mNumExcludeAnimIds); ++i)
    {
        const int id = record->mExcludeAnimId[i];
        if (id != -1 && ((primary && primary->mUnresolvedIndex == id) ||
                         (secondary && secondary->mUnresolvedIndex == id)))
        {
            return false;
        }
    }
    for (int i = 0; i < boundedCount(record->mNumFromAnimIds); ++i)
    {
        const int id = record->mFromAnimId[i];
        // An id of -1 here means any animation will do, whereas in the exclusion list above it is
        // an empty slot. A record with no source ids matches nothing.
        if (id == -1 || playsInWindow(primary, id, *record) || playsInWindow(secondary, id, *record))
        {
            return true;
        }
    }
    return false;
}

// Finds the first pair of records both characters can play from where they stand, and fills in the
// linked data for both sides. The victim must be alive and active, and neither may be cliffing, on
// a walkable object or already in a linked move.
bool ClCharacterObj::canPlayLinkedAnim(ClCharacterObj* victim, int linkType)
{
    if (!victim || !mpEnemyRecord || !victim->mpEnemyRecord)
    {
        return false;
    }
    if (mbCliffing || victim->mbCliffing || mpWalkableObject || victim->mpWalkableObject || isInLinkedMove() ||
        victim->isInLinkedMove() || !victim->isAlive() || !victim->isActive())
    {
        return false;
    }
    const ClLinkedAnimDB& links = ClLinkedAnimDB::instance();
    const char* const me = mpEnemyRecord->mName;
    const char* const them = victim->mpEnemyRecord->mName;
    const ClVector3d myPos = mLocation.mPosition;
    const ClVector3d victimPos = victim->mLocation.mPosition;
    const ClLinkedAnimRecord* myRecord = nullptr;
    const ClLinkedAnimRecord* victimRecord = nullptr;
    ClVector3d myActual, victimActual;
    // The same k is used for both lookups, so the records are taken as pairs. The loop has no
    // bound of its own and ends when either lookup returns null.
    for (int k = 0;; ++k)
    {
        myRecord = links.getLinkedAnimRecord(me, them, me, unsigned(linkType), k);
        if (!myRecord)
        {
            return false;
        }
        victimRecord = links.getLinkedAnimRecord(them, them, me, unsigned(linkType), k);
        if (!victimRecord)
        {
            return false;
        }
        if (!canPlayLinkedAnim(myRecord) || !victim->canPlayLinkedAnim(victimRecord))
        {
            continue;
        }
        const float distReal = (victimPos - myPos).magnitude3d();
        // The record distances are offsets along the line between the two, positive away from the
        // other and negative towards it. Adding both to the real distance gives the shortest and
        // longest spacing the pair can reach, and the ideal one must lie in that range.
        const float minDist = distReal + myRecord->mMinDist + victimRecord->mMinDist;
        const float maxDist = distReal + myRecord->mMaxDist + victimRecord->mMaxDist;
        if (!(minDist <= myRecord->mIdealDist && myRecord->mIdealDist < maxDist))
        {
            continue;
        }
        if (!facingFits(*this, *victim, *myRecord) || !facingFits(*victim, *this, *victimRecord))
        {
            continue;
        }
        // Finds how far between minimum and maximum both must shift to reach the ideal spacing. At
        // a real distance of 3, with offsets of -1 to 1 for this character, 0 to 0 for the victim
        // and an ideal of 2.5, it is 0.5 / 2 = 0.25. This character's offset is then 0.75 * -1 +
        // 0.25 * 1 = -0.5, half a unit closer.
        const float numerator = myRecord->mIdealDist - myRecord->mMinDist - victimRecord->mMinDist - distReal;
        const float denominator =
            (myRecord->mMaxDist - myRecord->mMinDist) + (victimRecord->mMaxDist - victimRecord->mMinDist);
        const float lerp = denominator == 0.0f ? 0.0f : numerator / denominator;
        myActual = myPos + unit(myPos - victimPos) *
                               ((1.0f - lerp) * myRecord->mMinDist + lerp * myRecord->mMaxDist);
        victimActual = victimPos + unit(victimPos - myPos) *
                                       ((1.0f - lerp) * victimRecord->mMinDist + lerp * victimRecord->mMaxDist);
        // An anchored character is not probed and keeps its computed point. The other must have
        // ground within scGroundProbe above or below its point, or the pair is dropped.
        ClVector3d myLink = myActual;
        ClVector3d victimLink = victimActual;
        if ((!myRecord->mAnchored && !probeGround(myActual, myLink)) ||
            (!victimRecord->mAnchored && !probeGround(victimActual, victimLink)))
        {
            continue;
        }
        if (std::fabs(myLink.z - victimLink.z) > myRecord->mHeightThreshold)
        {
            continue;
        }
        // Both targets share one height from here on. The ground points found above serve only for
        // the height and world checks.
        victimActual.z = myActual.z;
        const ClEnemyRecord& mine = *mpEnemyRecord;
        const ClEnemyRecord& theirs = *victim->mpEnemyRecord;
        if ((!myRecord->mAnchored && !CharacterStaysWithinWorld(myPos, myLink, mine.mMovementCollisionRadiusXY,
                                                                 mine.mMovementCollisionRadiusZ)) ||
            (!victimRecord->mAnchored && !CharacterStaysWithinWorld(victimPos, victimLink,
                                                                     theirs.mMovementCollisionRadiusXY,
                                                                     theirs.mMovementCollisionRadiusZ)))
        {
            continue;
        }
        break;
    }
    // Reached only through the break, so both records are valid and have passed every test.
    mLinkTimeout = mpAI ? mpAI->getLinkTimeout(victim->mpEnemyRecord->mID, myRecord->mAttackType) : -1.0f;
    if (ClRuvoActor* const actor = getRuvoActor())
    {
        actor->mLinkedData = {myPos,  myActual, ClMathUtil::computeHeading(myPos, victimPos) +
                                                    myRecord->mIdealFacing * scDegToRad,
                              victim, victim->mIsDynamic, false,
                              myRecord};
    }
    if (ClRuvoActor* const actor = victim->getRuvoActor())
    {
        actor->mLinkedData = {victimPos, victimActual, ClMathUtil::computeHeading(victimPos, myPos) +
                                                           victimRecord->mIdealFacing * scDegToRad,
                              this,      mIsDynamic,   true,
                              victimRecord};
    }
    return true;
}

// Tells whether a body of the given radii can go from start to end: first a line test along the
// path, then an upright sweep of the ellipsoid at the destination.
bool ClCharacterObj::CharacterStaysWithinWorld(ClVector3d start, ClVector3d end, float radiusXY, float radiusZ)
{
    const ClVector3d d = end - start;
    // A move shorter than 0.01 passes untested, which also keeps a zero direction out of the tests
    // below.
    if (dotProduct3d(d, d) < 0.0001f)
    {
        return true;
    }
    const ClVector3d dir = unit(d);
    uint32_t objects = 8;
    if (isHumanControlled())
    {
        objects |= 0x00020200u;
    }
    else if (isPlayable())
    {
        objects |= 0x00010200u;
    }
    else if (getFactionID() == 1)
    {
        objects |= 0x8000u;
    }
    else
    {
        objects |= 0x80u;
    }
    const ClVector3d up(0.0f, 0.0f, radiusZ);
    ClCollisionArg line;
    // The line is lengthened by the radius at both ends and raised by radiusZ. Going from x 0 to 4
    // with a radius of 0.5, it covers -0.5 to 4.5.
    line.setSegment(start - dir * radiusXY + up, end + dir * radiusXY + up);
    line.mExclusionFlagMask = 8;
    line.mInclusionFlagMask = 0xFFFFFFFFu;
    line.mObjectExclusionMask = 0;
    line.mObjectInclusionMask = objects;
    if (ClCollisionManager::smManager.isPointCollisionAll(line))
    {
        return false;
    }
    ClCollisionArg body;
    body.mPosition = end + ClVector3d(0.0f, 0.0f, 0.1f);
    body.mDelta = ClVector3d(0.0f, 0.0f, 2.0f * radiusZ);
    body.mEndPosition = body.mPosition + body.mDelta;
    body.mRadiusXY = radiusXY;
    body.mRadiusZ = radiusZ;
    body.mpSelfCollObj = mpCollisionAttrib;
    body.mExclusionFlagMask = 8;
    body.mInclusionFlagMask = 0xFFFFFFFFu;
    body.mObjectExclusionMask = 0;
    body.mObjectInclusionMask = objects;
    ClCollisionManager::smManager.isEllipsoidPenetratingAll(body);
    // The outcome is read from the argument, which the call above fills in, so it must not be read
    // earlier.
    return !body.mIsCollision;
}
