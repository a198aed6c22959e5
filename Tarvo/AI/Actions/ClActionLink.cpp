/*
 * Runs a linked move on both of its characters, each with its own instance data. The side not
 * marked as victim starts the animations; its tick turns toward a steering goal, leaving the
 * frame's turn in mSteering and the centre in mPivot, and its collision pass applies the turn. The
 * victim's collision pass reads those two fields from its partner's data, turns by the same angle
 * and takes the velocity that carries it round the pivot. With link collision on for both, the
 * victim's pass alone resolves the pair; otherwise each side collides by itself.
 */
#include "Tarvo/AI/Actions/ClActionLink.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

void ClActionLinkInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    mFadeInTime = -1.0f;
    aux.real(mFadeInTime);
}

namespace
{
ClAiConstantId sInpTurning{ClAiConstants::eInputs, "INP_TURNING"};
ClAiConstantId sInpLinkTimeout{ClAiConstants::eInputs, "INP_LINK_TIMEOUT"};
ClAiConstantId sActionLink{ClAiConstants::eActionTypes, "ACTION_LINK"};

// The eight look-ahead rays, cast in this order: a tie keeps the first.
constexpr float scCliffAngles[] = {0.0f, 90.0f, -90.0f, 180.0f, 45.0f, 135.0f, -45.0f, -135.0f};

const ClRuvoActor::ClLinkedData* linkOf(const ClCharacterObj* c)
{
    const ClRuvoActor* actor = c->getRuvoActor();
    return actor ? &actor->mLinkedData : nullptr;
}

bool isVictim(const ClCharacterObj* c)
{
    const ClRuvoActor::ClLinkedData* link = linkOf(c);
    return link && link->mbVictim;
}

// The partner's link record while it too is in a link state; null otherwise
// (and for a current state without a record).
ClActionLinkInstanceData* partnerLink(const ClCharacterObj* partner)
{
    if (!partner || !partner->mpCurActionStateMachine || !sActionLink.isHeld() ||
        partner->getCurActionType() != sActionLink.get())
    {
        return nullptr;
    }
    return dynamic_cast<ClActionLinkInstanceData*>(partner->mpCurActionStateMachine->getCurInstanceData());
}

// Turned by the angle even while the heading is locked; the lock kept.
void turnBy(ClCharacterObj* c, float angle)
{
    const bool locked = c->mLocation.mbHeadingLocked;
    c->mLocation.mbHeadingLocked = false;
    float heading = c->mLocation.getRotation().z + angle;
    ClActionUtils::clampHeading(heading);
    c->setHeading(heading);
    c->mLocation.mbHeadingLocked = locked;
}

float steeringRate(const ClCharacterObj* c)
{
    const ClRuvoActor::ClLinkedData* link = linkOf(c);
    const auto* record = link ? static_cast<const ClLinkedAnimRecord*>(link->mpRecord) : nullptr;
    // The record holds the rate in degrees, so 90 becomes about 1.571; without an actor or a
    // record the rate is 0.
    return record ? record->mSteeringRate * ClActionUtils::scDegreesToRadians : 0.0f;
}
} // namespace

void ClActionLink::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionLinkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The victim starts nothing, since its partner plays the animation for both; a negative id
    // starts nothing on either side.
    if (!isVictim(c) && d->mAnimId >= 0)
    {
        const int blend = ClActionShared::blendOf(d->mFadeInTime);
        ClActionShared::play(c, d->mAnimId, blend, d->mSpeed, d->mLooping);
        ClCharacterObj* partner = c->getLinkPartner();
        const ClRuvoActor* partnerActor = partner ? partner->getRuvoActor() : nullptr;
        if (partner && partner->isInLinkedMove() && partnerActor && partnerActor->hasFigure())
        {
            // Animation ids name the matching animation in each figure's own set.
            ClActionShared::play(partner, d->mAnimId, blend, d->mSpeed, d->mLooping);
            // A partner machine between states has no record to tell.
            ClStateInstanceData* theirs =
                partner->mpCurActionStateMachine ? partner->mpCurActionStateMachine->getCurInstanceData() : nullptr;
            if (auto* record = dynamic_cast<ClActionStateInstanceData*>(theirs))
            {
                // Keeps the partner's own record in step with the animation just started on it
                // from here.
                record->mAnimId = d->mAnimId;
            }
        }
        d->mInitialDir = c->mLocation.getRotation().z;
    }
    // Each entry searches afresh; a hit left from an earlier search would otherwise compete with
    // the new rays.
    d->mbAISteerHeadingCalculated = false;
    d->mbFoundCliff = false;
}

void ClActionLink::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionLinkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The test comes before the countdown, so the tick that uses up the time does not report it
    // yet: 0.02 left and a dT of 0.03 give -0.01, and the next tick sets the input.
    if (c->mLinkTimeout <= 0.0f)
    {
        c->setInput(sInpLinkTimeout.get());
    }
    else
    {
        c->mLinkTimeout -= dT;
    }
    // Reset before the early return below, or the collision passes would go on applying the last
    // turn after steering is switched off.
    d->mSteering = 0.0f;
    if (!c->mLinkSteeringEnabled)
    {
        return;
    }
    // Without turning input a player's goal is the heading on entry or that of the last steering
    // tick, so the pair holds its direction.
    float goal = d->mInitialDir;
    if (!c->isHumanControlled())
    {
        if (!d->mbAISteerHeadingCalculated)
        {
            calcAISteerHeading(pContext);
        }
        goal = d->mAISteerHeading;
    }
    else if (c->isInputSet(sInpTurning.get()))
    {
        goal =
            ClActionUtils::updateHeading(c, true, ClActionShared::controlHeading(c), ClActionShared::cameraHeading(c)) +
            c->mLinkSteeringAngularOffsetDeg * ClActionUtils::scDegreesToRadians;
        ClActionUtils::clampHeading(goal);
    }
    const float heading = c->mLocation.getRotation().z;
    const float turned = ClMathUtil::interpolateTowards(heading, goal, steeringRate(c), dT);
    d->mInitialDir = turned;
    // Only the difference is stored: the heading itself changes in the collision pass, where both
    // sides take the same turn.
    d->mSteering = turned - heading;
    d->mPivot = c->mLocation.mPosition;
}

void ClActionLink::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionLinkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->mCurVelocity.x = 0.0f;
    c->mCurVelocity.y = 0.0f;
    ClCharacterObj* partner = c->getLinkPartner();
    ClActionLinkInstanceData* theirs = partnerLink(partner);
    const bool victim = isVictim(c);
    // The swing is divided by dT below, so a step of zero length applies no turn to either side.
    if (dT != 0.0f)
    {
        if (victim)
        {
            if (theirs && theirs->mSteering != 0.0f)
            {
                turnBy(c, theirs->mSteering);
                // The offset from the pivot is turned, and the change becomes a velocity instead
                // of a new position, so the collision step below still handles the movement. With
                // r = (2, 0), half a turn gives (-2, 0); the change of -4 over a dT of 0.5 is a
                // velocity of -8 along x.
                const ClVector3d r = c->mLocation.mPosition - theirs->mPivot;
                ClMatrix turn;
                turn.loadIdentity();
                turn.rotateZ(theirs->mSteering);
                const ClVector3d swung = turn.transform3x3(r);
                c->mCurVelocity.x = (swung.x - r.x) / dT;
                c->mCurVelocity.y = (swung.y - r.y) / dT;
            }
        }
        else if (d->mSteering != 0.0f)
        {
            turnBy(c, d->mSteering);
        }
    }
    // A non-null theirs implies a partner that is in a link state, so partner may be dereferenced
    // after it.
    const bool linked = c->mLinkCollisionEnabled && theirs && partner->mLinkCollisionEnabled;
    if (!linked)
    {
        ClActionUtils::collideCharacter(c, c->mCurVelocity, dT);
    }
    else if (victim)
    {
        // This one call takes both characters; the attacker's own pass makes no collision call in
        // this case.
        ClActionUtils::collideLinkedCharacters(partner, c, dT);
    }
}

void ClActionLink::calcAISteerHeading(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionLinkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The rays share mCliffPos and mbFoundCliff, which hold the nearest hit so far.
    for (const float angle : scCliffAngles)
    {
        lookForCliff(pContext, angle, sCliffSeekDist);
    }
    d->mAISteerHeading = c->mLocation.getRotation().z;
    if (d->mbFoundCliff)
    {
        ClVector3d to = d->mCliffPos - c->mLocation.mPosition;
        const float length = to.magnitude3d();
        if (length > 0.0f)
        {
            to = to * (1.0f / length);
        }
        // A character looks along its own -y axis, hence the negated direction.
        d->mAISteerHeading = ClActionUtils::calcHeading(-to.x, -to.y);
    }
    d->mbAISteerHeadingCalculated = true;
}

void ClActionLink::lookForCliff(ClStateMachine* pContext, float angleDeg, float distance)
{
    auto* d = ClActionShared::data<ClActionLinkInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    ClMatrix m = c->mLocation.mMatrix;
    m.rotateZ(-angleDeg * ClActionUtils::scDegreesToRadians);
    const ClVector3d direction = m.getRow1() * -1.0f;
    const float lift = c->mpEnemyRecord ? 2.0f * c->mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f;
    const ClVector3d start = c->mLocation.mPosition + ClVector3d(0.0f, 0.0f, lift);
    const ClVector3d end = start + direction * distance;
    ClCollisionArg arg;
    arg.setSegment(start, end);
    ClWorld::isPointCollision(arg);
    if (!arg.mIsCollision)
    {
        return;
    }
    // mDeltaRatio is the share of the segment covered before the hit: 0.4 of 15 units puts it 6
    // units out.
    const ClVector3d hit = start + (end - start) * arg.mDeltaRatio;
    const auto flat = [&start](const ClVector3d& p)
    {
        const float x = p.x - start.x, y = p.y - start.y;
        return x * x + y * y;
    };
    if (!d->mbFoundCliff || flat(hit) < flat(d->mCliffPos))
    {
        d->mCliffPos = hit;
        d->mbFoundCliff = true;
    }
}
