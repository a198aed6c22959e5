/*
 * Picks one victim on entry, closes the distance to it during the stab time of the attacker's
 * enemy record, then sends it a single ClMsgStruck with lethal damage. The instance data carry the
 * move from tick to tick: the start position fixes the length of the approach, and mbSendKillMsg,
 * set by an approach tick, is what allows the blow later. A victim spawned at run time is checked
 * for validity in each tick before it is used.
 */
#include "Tarvo/AI/Actions/ClActionKillmove.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClActionKillmoveInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mInitialPos = ClVector3d(0.0f, 0.0f, 0.0f);
    mpVictim = nullptr;
    mbSpawnedVictim = false;
    mbSendKillMsg = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
}

namespace
{
ClAiConstantId sInpVictim{ClAiConstants::eInputs, "INP_KILLMOVE_VICTIM"};
// The find mask of the characters of the factions other than 0 and 1.
constexpr uint32_t scVictimMask = 4;

void ignoreRootTranslation(ClCharacterObj* c, bool on)
{
    if (ClRuvoActor* actor = c->getRuvoActor())
    {
        actor->ignoreSecondaryRootBoneTranslation(on);
    }
}
} // namespace

ClCharacterObj* ClActionKillmove::findVictim(ClCharacterObj* attacker)
{
    // The cylinder stands on the attacker's feet, its middle half a height above them.
    ClCylinderFindArg arg;
    arg.mPosition = attacker->mLocation.mPosition;
    arg.mRadius = scKillMoveRadius;
    arg.mHeight = scKillMoveHeight;
    arg.mMask = scVictimMask;
    if (!ClCollisionManager::smManager.findObjectsCylinder(arg))
    {
        return nullptr;
    }
    ClCharacterObj* best = nullptr;
    // Starting from the radius makes the strict test below double as the range check: a character
    // at 20.0 is refused, one at 19.9 is accepted, and each later one must beat the nearest so
    // far.
    float bestDistance = scKillMoveRadius;
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        if (!found || found == attacker || !found->isKindOf(&ClCharacterObj::msRTTI))
        {
            continue;
        }
        auto* other = static_cast<ClCharacterObj*>(found);
        ClVector3d d = other->mLocation.mPosition - attacker->mLocation.mPosition;
        // Height is left to the cylinder query; the ranking goes by horizontal distance alone.
        d.z = 0.0f;
        const float distance = d.magnitude3d();
        if (distance < bestDistance && other->isAlive() && other->mOnGround && ClAI::areEnemies(attacker, other))
        {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

void ClActionKillmove::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionKillmoveInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClActionShared::play(c, d->mAnimId, -1, d->mSpeed, d->mLooping);
    d->mInitialPos = c->mLocation.mPosition;
    d->mbSendKillMsg = false;
    d->mpVictim = findVictim(c);
    d->mbSpawnedVictim = d->mpVictim && d->mpVictim->mIsDynamic;
    c->mLocation.mbHeadingLocked = true;
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    ignoreRootTranslation(c, true);
}

void ClActionKillmove::tick(ClStateMachine* pContext, float)
{
    auto* d = ClActionShared::data<ClActionKillmoveInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    // Only the pointer is handed over, before anything is read through it; once it is null the
    // move plays on without a blow.
    if (d->mbSpawnedVictim && !ClCharacterManager::isValidCharacter(d->mpVictim))
    {
        d->mpVictim = nullptr;
    }
    ClCharacterObj* victim = d->mpVictim;
    // Without its record the attacker has no stab to time.
    if (!victim || !c->mpEnemyRecord)
    {
        return;
    }
    victim->setInput(sInpVictim.get());
    const ClEnemyRecord& record = *c->mpEnemyRecord;
    ClVector3d meeting = victim->mLocation.mPosition;
    if (const ClEnemyRecord* theirs = victim->mpEnemyRecord)
    {
        meeting = meeting + victim->mLocation.mMatrix.transform3x3(
                                ClVector3d(theirs->mKillMoveVictimDistAdjX, theirs->mKillMoveVictimDistAdjY, 0.0f));
    }
    // A stab time of 0 skips this branch as long as the time in state is not negative, which keeps
    // the division below from a zero divisor.
    if (pContext->mTimeInState < record.mKillMoveStabTime)
    {
        // Measured from the entry position, not the current one, so for a still victim the gap and
        // the speed stay constant. A meeting point 10 away with a stab distance of 4 gives a gap
        // of 6, and with a stab time of 0.5 a speed of 12. A negative gap moves the attacker
        // backwards.
        const float gap = (meeting - d->mInitialPos).magnitude3d() - record.mKillMoveStabDist;
        // A victim farther off is not approached and is owed nothing.
        if (gap < record.mKillMoveThreshDist)
        {
            c->mLocation.mbHeadingLocked = false;
            c->setHeading(ClMathUtil::computeHeading(c->mLocation.mPosition, meeting));
            // Forward is -y in the character's own frame, so the heading is set before its matrix
            // turns the speed into world space.
            c->mCurVelocity =
                c->mLocation.mMatrix.transform3x3(ClVector3d(0.0f, -gap / record.mKillMoveStabTime, 0.0f));
            d->mbSendKillMsg = true;
        }
    }
    else if (d->mbSendKillMsg)
    {
        // Cleared before sending, so the blow falls once however long the state lasts past the
        // stab time.
        d->mbSendKillMsg = false;
        ClMsgStruck msg;
        msg.mpInstigator = c;
        msg.mFactionId = record.mFactionID;
        msg.mDamage = scKillDamage;
        msg.mpAttackRecord = nullptr;
        msg.mAttackMask = scKillAttackMask;
        victim->handleMessage(&msg);
    }
}

void ClActionKillmove::exit(ClStateMachine* pContext, int)
{
    if (ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr)
    {
        c->stopAllWeaponTrailsPending();
        ignoreRootTranslation(c, false);
    }
}

void ClActionKillmove::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}
