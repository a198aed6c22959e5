/*
 * Feeds the AI of one character by raising inputs on it with setInput. On each tick the ledge
 * probes and enemy detection run first, and detection passes the current target on to
 * setTargetRangeInputs; the crowding and look-ahead scans follow for a character no human
 * controls. Those two scans run on countdown timers and keep their last result in members, so the
 * same inputs go out again on the ticks between scans. initialize has to run before the rest,
 * because it sets the character and allocates the probes; the sensing methods return early while
 * the character is null.
 */
#include "Tarvo/GameCharacter/ClPerceptions.h"

#include <cmath>
#include <new>

#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Actions/ClActionHang.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Cover/ClCoverManager.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"

const float ClPerceptions::sCharProximityNominalTime = 0.5f;
const float ClPerceptions::sLookAheadNominalTime = 0.25f;

namespace
{
constexpr float scDegToRad = 0.017453292f;
// Close to the cosine of 45 degrees, so comparing a dot product of unit vectors with plus and
// minus this value cuts the circle around a target into a front quarter, a back quarter and two
// side quarters.
constexpr float scSideCosine = 0.707f;

ClAiConstantId sInpEnemySeen(ClAiConstants::eInputs, "INP_ENEMY_SEEN");
ClAiConstantId sInpAttackPermission(ClAiConstants::eInputs, "INP_ATTACK_PERMISSION");
ClAiConstantId sInpIgcPlaying(ClAiConstants::eInputs, "INP_IGC_PLAYING");
ClAiConstantId sInpCloseMelee(ClAiConstants::eInputs, "INP_CLOSE_MELEE");
ClAiConstantId sInpFarMelee(ClAiConstants::eInputs, "INP_FAR_MELEE");
ClAiConstantId sInpEngageRange(ClAiConstants::eInputs, "INP_ENGAGE_RANGE");
ClAiConstantId sInpProjectileRange(ClAiConstants::eInputs, "INP_PROJECTILE_RANGE");
ClAiConstantId sInpTargetIsEnemy(ClAiConstants::eInputs, "INP_TARGET_IS_ENEMY");
ClAiConstantId sInpTargetOnGround(ClAiConstants::eInputs, "INP_TARGET_ONGROUND");
ClAiConstantId sInpTargetDisabled(ClAiConstants::eInputs, "INP_TARGET_DISABLED");
ClAiConstantId sInpTargetSmall(ClAiConstants::eInputs, "INP_TARGET_SMALL");
ClAiConstantId sInpTargetLarge(ClAiConstants::eInputs, "INP_TARGET_LARGE");
ClAiConstantId sInpTargetIsBoss(ClAiConstants::eInputs, "INP_TARGET_IS_BOSS");
ClAiConstantId sInpTargetInFront(ClAiConstants::eInputs, "INP_TARGET_INFRONT");
ClAiConstantId sInpTargetToRear(ClAiConstants::eInputs, "INP_TARGET_TOREAR");
ClAiConstantId sInpTargetToRight(ClAiConstants::eInputs, "INP_TARGET_TORIGHT");
ClAiConstantId sInpTargetToLeft(ClAiConstants::eInputs, "INP_TARGET_TOLEFT");
ClAiConstantId sInpBehindTarget(ClAiConstants::eInputs, "INP_BEHIND_TARGET");
ClAiConstantId sInpNextToTarget(ClAiConstants::eInputs, "INP_NEXT_TO_TARGET");
ClAiConstantId sInpRearOfTarget(ClAiConstants::eInputs, "INP_REAR_OF_TARGET");
ClAiConstantId sInpLeftOfTarget(ClAiConstants::eInputs, "INP_LEFT_OF_TARGET");
ClAiConstantId sInpCharLeft(ClAiConstants::eInputs, "INP_CHAR_LEFT");
ClAiConstantId sInpCharRight(ClAiConstants::eInputs, "INP_CHAR_RIGHT");
ClAiConstantId sInpCharFront(ClAiConstants::eInputs, "INP_CHAR_FRONT");
ClAiConstantId sInpCharBack(ClAiConstants::eInputs, "INP_CHAR_BACK");
ClAiConstantId sInpCliffNear(ClAiConstants::eInputs, "INP_CLIFF_NEAR");
ClAiConstantId sInpCliffFar(ClAiConstants::eInputs, "INP_CLIFF_FAR");
ClAiConstantId sInpHazardNear(ClAiConstants::eInputs, "INP_HAZARD_NEAR");
ClAiConstantId sInpHazardFar(ClAiConstants::eInputs, "INP_HAZARD_FAR");
ClAiConstantId sInpLedgeAvailable(ClAiConstants::eInputs, "INP_LEDGE_AVAILABLE");

// Row 1 of the matrix points out of the object's back, hence the sign change.
ClVector3d forwardOf(const ClAttributeObj& o)
{
    return o.mLocation.mMatrix.getRow1() * -1.0f;
}

// Row 0 points to the object's left and is negated in the same way.
ClVector3d rightOf(const ClAttributeObj& o)
{
    return o.mLocation.mMatrix.getRow0() * -1.0f;
}

float dotXY(const ClVector3d& a, const ClVector3d& b)
{
    return a.x * b.x + a.y * b.y;
}

// A character with no enemy record counts as a point, so distances to it are measured to its
// centre.
float separationRadius(const ClCharacterObj& c)
{
    return c.mpEnemyRecord ? c.mpEnemyRecord->mSeparationCollisionRadiusXY : 0.0f;
}
} // namespace

void ClPerceptions::initialize(ClCharacterObj* character)
{
    mpCharacter = character;
    mEnableFlags = 0;
    // With both timers at zero the first scans run on the first tick instead of after a delay.
    mfCharProximityTimer = 0.0f;
    mfLookAheadTimer = 0.0f;
    mapColArg = static_cast<ClCollisionArg**>(ClMemory::allocate(sizeof(ClCollisionArg*) * scNumProbes, 16));
    // Without the pointer array the ledge search and clearCollisionFlags do nothing, while the
    // other senses still work, since they never touch the probes.
    if (!mapColArg)
    {
        return;
    }
    for (int i = 0; i < scNumProbes; ++i)
    {
        void* const block = ClMemory::allocate(sizeof(ClCollisionArg), 16);
        // The block is raw memory, so the probe is constructed in place. A failed allocation
        // leaves a null entry, which the loops over the probes skip.
        ClCollisionArg* const probe = block ? new (block) ClCollisionArg() : nullptr;
        if (probe)
        {
            // The masks start wide open: every bit is included and none is excluded, so these
            // masks filter nothing out.
            probe->mObjectInclusionMask = 0xFFFFFFFFu;
            probe->mObjectExclusionMask = 0;
            probe->mExclusionFlagMask = 0;
            probe->mInclusionFlagMask = 0xFFFFFFFFu;
            probe->mIsCollision = 0;
        }
        mapColArg[i] = probe;
    }
}

void ClPerceptions::tick(float dT)
{
    updateLedgeProbes();
    setEnemyDetectionInputs();
    if (mpCharacter && !mpCharacter->isHumanControlled())
    {
        updateCharacterProximity(dT);
        updateLookAhead(dT);
    }
}

void ClPerceptions::updateLedgeProbes()
{
    ClCharacterObj* const me = mpCharacter;
    // The low four bits match scaProbeEnable; when none is set the whole search is skipped.
    if (!me || !mapColArg || (mEnableFlags & 0xFu) == 0)
    {
        return;
    }
    const ClVector3d forward = forwardOf(*me);
    bool found = false;
    for (int i = 0; i < scNumProbes; ++i)
    {
        ClCollisionArg* const probe = mapColArg[i];
        // A probe that is switched off keeps its last result. An old hit stays readable until
        // clearCollisionFlags runs or the probe is enabled and searched again.
        if (!probe || !(mEnableFlags & scaProbeEnable[i]))
        {
            continue;
        }
        // The edge under the feet is taken from above, facing away from the
        // wall below it: no facing test for it.
        const bool feet = i == 2;
        // A character at the origin facing +y gets its hand probes at (0, 0.5, 7.3) and its foot
        // probe at (0, 0.5, 0).
        const ClVector3d at =
            me->getPosition() + forward * scHandReach + ClVector3d(0.0f, 0.0f, feet ? 0.0f : scHandHeight);
        probe->mPosition = at;
        // Start and end coincide, so the probe tests the space around one point and does not sweep
        // along a path.
        probe->mEndPosition = at;
        probe->mRadius = feet ? scFootRadius : scHandRadius;
        probe->mRadiusZ = feet ? 1.0f : 0.0f;
        probe->mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        // The hit flag and edge are cleared before the search because the code below reads them as
        // this tick's answer, and a leftover flag would also keep the props from being asked.
        probe->mIsCollision = 0;
        probe->mpHangingEdge = nullptr;
        ClWorld::isHangableCollision(*probe);
        // Props are asked only when the world gave no hit. A world edge therefore wins over a
        // prop's edge, and one that is rejected below is not replaced by a prop's in the same
        // tick.
        if (!probe->mIsCollision)
        {
            ClWorldPropManager::isHangableCollision(*probe);
        }
        const auto* edge = static_cast<const ClWorld::ClHangingEdge*>(probe->mpHangingEdge);
        // A drop lets go of its own ledge: it is not caught again at once.
        if (probe->mIsCollision &&
            (!ClActionHang::isHangable(edge) || (i == 3 && edge == me->getCurrHangingEdge())))
        {
            probe->mIsCollision = 0;
            probe->mpHangingEdge = nullptr;
        }
        found = found || probe->mIsCollision;
    }
    // One accepted probe is enough. The input is raised only if the constants table holds it.
    if (found && sInpLedgeAvailable.isHeld())
    {
        me->setInput(sInpLedgeAvailable.get());
    }
}

// Only the hit flags are dropped; positions and edge pointers stay, so mIsCollision must be
// checked before mpHangingEdge is used.
void ClPerceptions::clearCollisionFlags()
{
    for (int i = 0; mapColArg && i < scNumProbes; ++i)
    {
        if (mapColArg[i])
        {
            mapColArg[i]->mIsCollision = 0;
        }
    }
}

void ClPerceptions::setEnemyDetectionInputs()
{
    ClCharacterObj* const me = mpCharacter;
    if (!me || !me->mpEnemyRecord || !me->mpAI)
    {
        return;
    }
    const ClCharacterStats& stats = me->mCharacterStats;
    const ClVector3d& at = me->mLocation.mPosition;
    bool alerted = false;
    // Without targeting there is no threat, but a dead friend can still alarm the character.
    ClAttributeObj* const threat = me->mpTargeting ? me->mpTargeting->getNearestPossibleThreat() : nullptr;
    // Only the distance is tested here; the vision cone is applied to dead bodies below.
    if (threat && (threat->mLocation.mPosition - at).magnitude3d() < stats.mVisionRange)
    {
        me->setInput(sInpEnemySeen.get());
        alerted = true;
    }
    // The walk ends at the first body that alarms, and does not start if a threat already has. A
    // body alone never raises the enemy-seen input.
    for (ClCharacterObj* dead = ClCharacterManager::getFirstDeadCharacter(); dead && !alerted;
         dead = dead->mpNextDeadCharacter)
    {
        // The sight of a dead friend alarms.
        if (dead != me &&
            dead->isInView(at, me->mLocation.getRotation().z, stats.mVisionRange, stats.mVisionRange,
                           stats.mVisionCone * scDegToRad) &&
            !ClAI::areEnemies(dead, me))
        {
            alerted = true;
        }
    }
    // The target's inputs do not depend on being alerted; a character that has noticed nothing
    // still measures its target.
    if (ClAttributeObj* const target = me->getTarget())
    {
        setTargetRangeInputs(me->mpEnemyRecord, target);
    }
    // Each run that gets this far raises exactly one of the two states.
    if (alerted)
    {
        me->raiseAlerted();
    }
    else
    {
        me->raiseUnalerted();
    }
    // Cover is chosen against a threat, so a body alone leaves mpCoverObj unchanged. The threat
    // may be out of vision range here, when a body raised the alarm.
    if (alerted && threat)
    {
        me->mpCoverObj = ClCoverManager::findBestCoverObj(me, threat);
    }
    // Permission is granted outright to characters exempt from the attacker limit and to those run
    // by a group script object.
    if (me->mIgnoreMaxAttackers || me->mpAI->mpGroupScriptObj)
    {
        me->setInput(sInpAttackPermission.get());
    }
    if (ClRudi::isIGC())
    {
        me->setInput(sInpIgcPlaying.get());
    }
}

void ClPerceptions::setTargetRangeInputs(const ClEnemyRecord* record, ClAttributeObj* target)
{
    ClCharacterObj* const me = mpCharacter;
    if (!me || !target)
    {
        return;
    }
    ClCharacterObj* character = nullptr;
    float targetRadius = 0.0f;
    if (target->isKindOf(&ClCharacterObj::msRTTI))
    {
        character = static_cast<ClCharacterObj*>(target);
        // A dead or inactive character raises none of the target inputs, not even the range ones.
        if (!character->isAlive() || !character->isActive())
        {
            return;
        }
        targetRadius = separationRadius(*character);
    }
    const ClVector3d& at = me->mLocation.mPosition;
    const ClVector3d& there = target->mLocation.mPosition;
    const float ourRadius = record ? record->mSeparationCollisionRadiusXY : 0.0f;
    // The gap is measured from rim to rim. With centres 5 apart and radii of 1 and 1.5 it is 2.5;
    // overlapping characters give a negative gap, which passes every positive range.
    const float dist = (there - at).magnitude3d() - (ourRadius + targetRadius);
    // A target at least mNavWallHeight above us is out of reach for melee and engaging. There is
    // no matching limit for a target below.
    if (record && there.z - at.z < record->mNavWallHeight)
    {
        // The ranges are tested independently, so several inputs can be raised together. With
        // ranges of 2, 4 and 10, a gap of 3 raises far melee and engage but not close melee.
        if (dist < record->mCloseMeleeRange)
        {
            me->setInput(sInpCloseMelee.get());
        }
        if (dist < record->mFarMeleeRange)
        {
            me->setInput(sInpFarMelee.get());
        }
        if (dist < record->mEngageRange)
        {
            me->setInput(sInpEngageRange.get());
        }
    }
    // This range comes from the character's stats, so it works without an enemy record, and it
    // ignores the height limit above.
    if (dist < me->mCharacterStats.mProjectileRange)
    {
        me->setInput(sInpProjectileRange.get());
    }
    if (character)
    {
        if (ClAI::areEnemies(me, character))
        {
            me->setInput(sInpTargetIsEnemy.get());
        }
        if (character->mOnGround)
        {
            me->setInput(sInpTargetOnGround.get());
        }
        if (character->isDisabled())
        {
            me->setInput(sInpTargetDisabled.get());
        }
        if (const ClEnemyRecord* const theirs = character->mpEnemyRecord)
        {
            // Sizes other than 1 and 2 raise neither input.
            if (theirs->mSize == 1)
            {
                me->setInput(sInpTargetSmall.get());
            }
            if (theirs->mSize == 2)
            {
                me->setInput(sInpTargetLarge.get());
            }
            if (theirs->mBoss != 0)
            {
                me->setInput(sInpTargetIsBoss.get());
            }
        }
    }
    // The bearing tests below need the front and behind angles from the record.
    if (!record)
    {
        return;
    }
    ClVector3d toTarget = there - at;
    const float lengthXY = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    // A target straight above or below has no horizontal direction. x and y then stay zero, which
    // avoids a division by zero and makes every dot product below zero as well.
    if (lengthXY > 0.0f)
    {
        toTarget.x /= lengthXY;
        toTarget.y /= lengthXY;
    }
    const ClVector3d forward = forwardOf(*me);
    const float dot = dotXY(forward, toTarget);
    // The angle is measured to each side of the facing direction. At 60 degrees the limit is 0.5,
    // so a target 45 degrees off, with a dot of about 0.707, is in front.
    if (dot > std::cos(record->mTargetInFrontAngle * scDegToRad))
    {
        me->setInput(sInpTargetInFront.get());
    }
    else if (dot < -std::cos(record->mTargetBehindAngle * scDegToRad))
    {
        me->setInput(sInpTargetToRear.get());
    }
    else
    {
        // The sign tells the side: facing (0, 1) with the target towards (1, 0) gives 1, which is
        // right. Exactly zero counts as left.
        const float crossZ = toTarget.x * forward.y - toTarget.y * forward.x;
        me->setInput(crossZ > 0.0f ? sInpTargetToRight.get() : sInpTargetToLeft.get());
    }
    // From here the view is reversed: the direction runs from the target to us and is compared
    // with the target's own facing.
    const ClVector3d toMe = toTarget * -1.0f;
    const float tdot = dotXY(forwardOf(*target), toMe);
    // Below -0.707 we stand in the target's back quarter, between the two limits at its side, and
    // from 0.707 up in its front quarter, which raises neither input.
    if (tdot < -scSideCosine)
    {
        me->setInput(sInpBehindTarget.get());
    }
    else if (tdot < scSideCosine)
    {
        me->setInput(sInpNextToTarget.get());
    }
    // The rear half overlaps the quarters above: -0.9 raises behind and rear, -0.3 raises next-to
    // and rear.
    if (tdot < 0.0f)
    {
        me->setInput(sInpRearOfTarget.get());
    }
    if (dotXY(rightOf(*target), toMe) < 0.0f)
    {
        me->setInput(sInpLeftOfTarget.get());
    }
}

void ClPerceptions::updateCharacterProximity(float dT)
{
    ClCharacterObj* const me = mpCharacter;
    if (!me || !me->mpEnemyRecord)
    {
        return;
    }
    mfCharProximityTimer -= dT;
    // The negated test also holds for a NaN timer, which then gets a fresh value.
    if (!(mfCharProximityTimer > 0.0f))
    {
        const ClEnemyRecord& record = *me->mpEnemyRecord;
        mfCharProximityTimer = sCharProximityNominalTime * QzRandf();
        // The flags are cleared only when a new scan starts, so they describe the last scan until
        // the next one.
        mbCharProximityLeft = mbCharProximityRight = mbCharProximityFront = mbCharProximityBack = false;
        ClCylinderFindArg arg;
        arg.mPosition = me->mLocation.mPosition;
        arg.mMask = 5;
        arg.mpIgnoreObject = nullptr;
        arg.mRadius = record.mSeparationCollisionRadiusXY + record.mCharProximityDist;
        arg.mHeight = 2.0f * record.mMovementCollisionRadiusZ;
        ClCollisionManager::smManager.findObjectsCylinder(arg);
        // The inverse is taken in place, so it works on a copy and leaves the character's own
        // matrix alone.
        ClMatrix toLocal = me->mLocation.mMatrix;
        toLocal.fastInverse();
        // The clamp keeps the loop inside mapObjects even if the reported number is larger.
        const int count = std::min(arg.mNumObjects, int(ClFindArg::scMaxObjects));
        for (int i = 0; i < count; ++i)
        {
            ClAttributeObj* const found = arg.mapObjects[i];
            if (!found || found == me || !found->isKindOf(&ClCharacterObj::msRTTI))
            {
                continue;
            }
            const float sumRadii = record.mSeparationCollisionRadiusXY +
                                   separationRadius(*static_cast<const ClCharacterObj*>(found));
            // Right and front come out positive.
            const ClVector3d p = toLocal.transformCoord(found->mLocation.mPosition) * -1.0f;
            // Someone counts as beside us only when level with our body, and as before or behind
            // us only when in line with it. With radii summing to 2, a local offset of (3, 0.5)
            // sets right alone, while (1, 1) sets both right and front.
            if (std::fabs(p.y) < sumRadii)
            {
                (p.x < 0.0f ? mbCharProximityLeft : mbCharProximityRight) = true;
            }
            if (std::fabs(p.x) < sumRadii)
            {
                (p.y < 0.0f ? mbCharProximityBack : mbCharProximityFront) = true;
            }
        }
    }
    const struct
    {
        bool mSet;
        ClAiConstantId& mInput;
    } sides[] = {{mbCharProximityLeft, sInpCharLeft},
                 {mbCharProximityRight, sInpCharRight},
                 {mbCharProximityFront, sInpCharFront},
                 {mbCharProximityBack, sInpCharBack}};
    // This runs on every call, whether or not a scan took place.
    for (const auto& side : sides)
    {
        if (side.mSet)
        {
            me->setInput(side.mInput.get());
        }
    }
}

void ClPerceptions::updateLookAhead(float dT)
{
    ClCharacterObj* const me = mpCharacter;
    if (!me || !me->mpEnemyRecord)
    {
        return;
    }
    mfLookAheadTimer -= dT;
    if (!(mfLookAheadTimer > 0.0f))
    {
        const ClEnemyRecord& record = *me->mpEnemyRecord;
        mfLookAheadTimer = sLookAheadNominalTime * QzRandf();
        // Cleared first, so a scan that finds nothing stops the input.
        mLookAheadInput = 0;
        // The line ahead starts mMovementCollisionRadiusZ above the character's position and runs
        // level with its facing.
        const ClVector3d start = me->mLocation.mPosition + ClVector3d(0.0f, 0.0f, record.mMovementCollisionRadiusZ);
        const ClVector3d end = start + forwardOf(*me) * record.mLookAheadFarDist;
        ClCollisionArg arg;
        arg.setSegment(start, end);
        arg.mObjectInclusionMask = 0x40000;
        arg.mObjectExclusionMask = 0;
        arg.mExclusionFlagMask = 0;
        arg.mInclusionFlagMask = 0x20;
        // The trigger search reports its hit here as a fraction of the line. Its mask argument is
        // 2 for factions from 2 up, otherwise 1 for a playable character and 4 for the rest.
        float ratio = 1.0f;
        // Cliffs come before hazards.
        if (ClCollisionManager::smManager.isPointCollisionAll(arg))
        {
            // The ratio is the fraction of the line covered before the hit. With a far distance of
            // 10 and a near one of 4, a ratio of 0.3 is 3 units away and near, and 0.6 is 6 units
            // away and far.
            mLookAheadInput = arg.mDeltaRatio * record.mLookAheadFarDist < record.mLookAheadNearDist
                                  ? sInpCliffNear.get()
                                  : sInpCliffFar.get();
        }
        else if (ClTriggerManager::smManager.findAiVisibleTrigger(
                     start, end, record.mFactionID >= 2 ? 2u : (me->isPlayable() ? 1u : 4u), ratio))
        {
            mLookAheadInput = ratio * record.mLookAheadFarDist < record.mLookAheadNearDist ? sInpHazardNear.get()
                                                                                           : sInpHazardFar.get();
        }
    }
    if (mLookAheadInput != 0)
    {
        me->setInput(mLookAheadInput);
    }
}
