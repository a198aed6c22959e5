// The linked pair's movement collision of ClActionUtils.
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

namespace
{
// Moves two linked characters for one frame as a pair, so that a wall that holds back one holds
// back the other by the same amount. collideLinkedCharacters builds both displacements, has
// checkLinkedMovementCollisions correct them, sends a damage message to a crashable prop that was
// touched, and then places the actors. The check repeats its wall and ground tests until a pass
// finds no collision, and cancels both moves if none does.
constexpr int scLinkedPasses = 6;
constexpr int scShoulderChargeDamage = 1000000;

// One side of the pair through the passes.
struct Side
{
    ClCharacterObj* mpCharacter;
    ClVector3d mCentre;
    float mRadiusXY;
    float mRadiusZ;
    int mSector;
};

// The centre lies 0.5 plus the vertical radius above the start: with a radius of 0.9 and a start
// at z 2.0 it is at z 3.4.
Side sideOf(ClCharacterObj* c, const ClVector3d& start)
{
    const ClEnemyRecord& record = *c->mpEnemyRecord;
    return {c, start + ClVector3d(0.0f, 0.0f, 0.5f + record.mMovementCollisionRadiusZ),
            record.mMovementCollisionRadiusXY, record.mMovementCollisionRadiusZ, c->mSectorIndex};
}

// The wall test of one side; its correction is carried over to the other.
bool wall(Side& side, ClVector3d& delta, ClVector3d& otherDelta, ClCollisionAttrib** ppContact)
{
    const ClVector3d kept = delta;
    ClVector3d normal(0.0f, 0.0f, 0.0f);
    if (!ClActionUtils::doHorizontalTest(side.mpCharacter, side.mCentre, delta, ppContact, normal, side.mRadiusXY,
                                         side.mRadiusZ, false))
    {
        return false;
    }
    // Only the change made by the test is passed on: if x goes from 1.0 to 0.4, the other side's x
    // gets -0.6.
    otherDelta = otherDelta + (delta - kept);
    return true;
}

bool ground(Side& side, ClVector3d& delta)
{
    // Without link gravity the downward test is skipped and counts as no collision.
    return side.mpCharacter->mLinkGravityEnabled &&
           ClActionUtils::doDownwardTest(side.mpCharacter, side.mCentre, delta, side.mSector, side.mRadiusZ, false);
}

bool movable(const ClCharacterObj* c)
{
    return c && c->mpActor && c->mpEnemyRecord;
}
} // namespace

void ClActionUtils::collideLinkedCharacters(ClCharacterObj* pAttacker, ClCharacterObj* pVictim, float dT)
{
    if (!movable(pAttacker) || !movable(pVictim))
    {
        // Record-less characters cannot be measured: the pair stays put, said
        // once for a pair in a row so a frame loop does not flood the log.
        static const ClCharacterObj* sLastReported = nullptr;
        if (sLastReported != pVictim)
        {
            sLastReported = pVictim;
            ClDevConsole::printf("{yWARNING:} Linked pair without actors or enemy records is not moved\n");
        }
        return;
    }
    ClCharacterObj* pair[2] = {pAttacker, pVictim};
    ClVector3d start[2], delta[2], desired[2];
    for (int i = 0; i < 2; ++i)
    {
        ClCharacterObj* c = pair[i];
        start[i] = c->mpActor->mLastLocationMatrix.getTranslation();
        // A copy, so the gravity step shapes this frame's displacement without being stored in
        // mCurVelocity.
        ClVector3d velocity = c->mCurVelocity;
        if (c->mLinkGravityEnabled)
        {
            velocity.z -= c->getGravity() * dT;
        }
        delta[i] = getDirectionalVelocity(c) + velocity * dT;
        desired[i] = start[i] + delta[i];
    }
    ClCollisionAttrib* contact = nullptr;
    bool horizontal = false;
    if (checkLinkedMovementCollisions(pAttacker, pVictim, desired[0], desired[1], start[0], start[1], delta[0],
                                      delta[1], &contact, horizontal))
    {
        desired[0] = start[0] + delta[0];
        desired[1] = start[1] + delta[1];
        // Only the wall tests are given the contact, so it can still be null after a collision
        // with the ground alone.
        ClAttributeObj* owner = contact ? contact->mpOwner : nullptr;
        if (owner && owner->isKindOf(&ClPropObj::msRTTI))
        {
            auto* prop = static_cast<ClPropObj*>(owner);
            if (prop->mPropElsRecord.mCrashable)
            {
                ClMsgStruckByShoulderCharge msg;
                // The blow is credited to pVictim and its faction, whichever of the two touched
                // the prop.
                msg.mpAttacker = pVictim;
                msg.mFactionId = pVictim->getFactionID();
                msg.mDamage = scShoulderChargeDamage;
                prop->handleMessage(&msg);
            }
        }
    }
    pAttacker->mpActor->setPosition(desired[0]);
    pVictim->mpActor->setPosition(desired[1]);
}

bool ClActionUtils::checkLinkedMovementCollisions(ClCharacterObj* pAttacker, ClCharacterObj* pVictim, ClVector3d&,
                                                  ClVector3d&, ClVector3d& attackerStart, ClVector3d& victimStart,
                                                  ClVector3d& deltaAttacker, ClVector3d& deltaVictim,
                                                  ClCollisionAttrib** ppContactObject, bool& bHorizontalCollision)
{
    bHorizontalCollision = false;
    if (!pAttacker || !pVictim || !pAttacker->mpEnemyRecord || !pVictim->mpEnemyRecord)
    {
        return false;
    }
    Side attacker = sideOf(pAttacker, attackerStart);
    Side victim = sideOf(pVictim, victimStart);
    int pass = 0;
    // The attacker's correction reaches the victim's delta before the victim is tested, but the
    // victim's correction comes after the attacker's test, so a hit needs another pass to check
    // both again.
    for (; pass < scLinkedPasses; ++pass)
    {
        bool collision = false;
        if (wall(attacker, deltaAttacker, deltaVictim, ppContactObject))
        {
            collision = bHorizontalCollision = true;
        }
        if (wall(victim, deltaVictim, deltaAttacker, ppContactObject))
        {
            collision = bHorizontalCollision = true;
        }
        // A ground snap is each one's own.
        collision |= ground(attacker, deltaAttacker);
        collision |= ground(victim, deltaVictim);
        if (!collision)
        {
            break;
        }
        // A collision still found in the sixth pass cancels both moves, so the two stay at their
        // starts with their offset unchanged. The loop then ends with pass at 6, which still
        // returns true.
        if (pass == scLinkedPasses - 1)
        {
            deltaAttacker = ClVector3d(0.0f, 0.0f, 0.0f);
            deltaVictim = ClVector3d(0.0f, 0.0f, 0.0f);
        }
    }
    pAttacker->setSectorIndex(attacker.mSector);
    pVictim->setSectorIndex(victim.mSector);
    // Zero only if the first pass was already clear; a hit in pass 0 followed by a clear pass 1
    // returns true.
    return pass > 0;
}
