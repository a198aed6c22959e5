/*
 * Runs a character hanging from a ledge, from the grab to the release. enter picks the grab from
 * the first set probe and raises flag 0; while that is up, tick goes to tickGrab, which brings the
 * character to its goal, and afterwards to tickHang, which steers, rounds corners and hands over
 * to joined ledges. The steering leaves its result as mVelocity in the instance data, and
 * tickCollision does the actual sideways move. A ledge is occupied when taken and released when
 * left, so the two calls must stay paired.
 */
#include "Tarvo/AI/Actions/ClActionHang.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Actions/ClActionJump.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"

namespace
{
// Marks a heading as not known. It lies far outside any angle in radians, so both the >
// scNoHeading and the < -10000 tests tell it from a real one.
constexpr float scNoHeading = -100000.0f;
// How far the character's position hangs below the ledge. Goals subtract it; code that needs hand
// height adds it back.
constexpr float scHangDepth = 7.3f;
constexpr float scShimmySpeed = 4.6f;
constexpr float scGrabTime = 0.35f;
constexpr float scRadToDeg = 57.2957763671875f;

ClAiConstantId sInpLedgeDroppable{ClAiConstants::eInputs, "INP_LEDGE_DROPPABLE"};
ClAiConstantId sInpLedgeClimbable{ClAiConstants::eInputs, "INP_LEDGE_CLIMBABLE"};
ClAiConstantId sInpPlayerOnLedge{ClAiConstants::eInputs, "INP_PLAYER_ON_LEDGE"};
ClAiConstantId sInpClimbUp{ClAiConstants::eInputs, "INP_CLIMB_UP"};
ClAiConstantId sInpClimbDown{ClAiConstants::eInputs, "INP_CLIMB_DOWN"};
ClAiConstantId sInpPushAiOnLedge{ClAiConstants::eInputs, "INP_PUSH_AI_ON_LEDGE"};
constexpr int scPersistentTimed = 4;

ClVector3d rotate(const ClVector3d& v, float h)
{
    return ClActionShared::rotateByHeading(v, h);
}

float horizontalLength(const ClVector3d& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float length(const ClVector3d& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The ledge joined at one end, when the slot names one that can be hung from.
ClWorld::ClHangingEdge* joined(const ClWorld::ClHangingEdge& edge, bool point1)
{
    // Slot 0 is the one consulted, and it counts just when the connection count is not zero.
    // isHangable accepts null, so an empty slot ends as null too.
    const int count = point1 ? edge.mPoint1ConnectionCount.get() : edge.mPoint2ConnectionCount.get();
    ClWorld::ClHangingEdge* other = point1 ? edge.mpPoint1EdgeConnect[0].get() : edge.mpPoint2EdgeConnect[0].get();
    return count != 0 && ClActionHang::isHangable(other) ? other : nullptr;
}

void setJoin(ClWorld::ClHangingEdge& edge, bool point1, ClWorld::ClHangingEdge* other)
{
    // Count and slot 0 change together, since joined needs both to agree. A null ledge clears the
    // join.
    if (point1)
    {
        edge.mPoint1ConnectionCount = other ? 1 : 0;
        edge.mpPoint1EdgeConnect[0].set(other);
    }
    else
    {
        edge.mPoint2ConnectionCount = other ? 1 : 0;
        edge.mpPoint2EdgeConnect[0].set(other);
    }
}

int animTime(ClCharacterObj* c, int anim)
{
    // Without an actor the time is -1, which fails the "t > 100" kind of test and lies outside the
    // waiting windows in tickHang, so nothing waits for an animation that isn't there.
    const ClRuvoActor* actor = c->getRuvoActor();
    return actor ? static_cast<int>(actor->animTime(anim)) : -1;
}

void take(ClActionHangInstanceData& d, ClCharacterObj* c, ClWorld::ClHangingEdge* edge)
{
    // The ledge must not be null. Its flag bits forbid rather than allow: bit 0 rules out climbing
    // and bit 1 dropping, so a value of 2 gives a ledge that can be climbed but not dropped from.
    c->setCurrHangingEdge(edge);
    edge->occupy();
    const uint32_t flags = edge->mFlags.get();
    d.mbClimbable = (flags & 1u) == 0;
    d.mbDroppable = (flags & 2u) == 0;
}
} // namespace

void ClActionHangInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    // Everything gets a value before the aux data is read, because the reads below stop at the
    // first animation id that fails; ids not reached then stay -1 and mAnimId is not taken from
    // mHangAnimId.
    mHangAnimId = mHoldAnimId = mHangDownForwardAnimId = mHangLeftAnimId = mHangRightAnimId = -1;
    mNavTypeSymbol = SYMBOL_NULL;
    mbSkipAdjustment = false;
    mGoalHeading = mPosChangeRate = mDirChangeRate = 0.0f;
    mGoalPosition = mEdgePosition = mVelocity = mInitialVel = mvTotal = ClVector3d(0.0f, 0.0f, 0.0f);
    mbClimbable = mbDroppable = true;
    mbStoppedLeft = mbStoppedRight = false;
    mTotalJumpTime = 0.0f;
    mGravity = gGravity;
    mbVelocityApplied = false;
    mVelocityApplyTime = 0.0f;
    mfOtherEdgeHeading = mfCurEdgeHeading = scNoHeading;
    mCurRelativeLen = 0.0f;
    mHandWidth = 1.4f;
    mLastClosePoint = 0;
    mbConnectionCheck = true;
    mNavMeshTimer = 0.0f;
    mNavMeshLastResult = 0;
    mNavMeshLastHeading = 0.0f;
    mNavMeshLastTarget = ClVector3d(0.0f, 0.0f, 0.0f);
    mAngularOffset = 0.0f;
    if (!aux.integer(mHangAnimId) || !aux.integer(mHoldAnimId) || !aux.integer(mHangDownForwardAnimId) ||
        !aux.integer(mHangLeftAnimId) || !aux.integer(mHangRightAnimId))
    {
        return;
    }
    mAnimId = mHangAnimId;
    aux.navType(mNavTypeSymbol);
    aux.boolean(mbSkipAdjustment);
}

float ClActionHang::ledgeHeading(const ClWorld::ClHangingEdge& edge)
{
    // The heading is square to the ledge: the flattened direction from point 1 to point 2 is given
    // a quarter turn by passing (y, -x). An edge with no horizontal length skips the division.
    // With this heading, local +x runs toward point 1, which the probes, margins and shimmies
    // below rely on.
    ClVector3d e = edge.mXyz2.get() - edge.mXyz1.get();
    e.z = 0.0f;
    const float len = horizontalLength(e);
    if (len > 0.0f)
    {
        e = e * (1.0f / len);
    }
    return calcHeading(e.y, -e.x);
}

bool ClActionHang::isHangable(const ClWorld::ClHangingEdge* edge)
{
    // Height difference is left out, so a steep edge counts by its horizontal extent alone.
    return edge && horizontalLength(edge->mXyz2.get() - edge->mXyz1.get()) >= scMinLedgeLength;
}

void ClActionHang::forgetLedge(ClWorld::ClHangingEdge* edge)
{
    // Removes the references to a ledge held by active characters, their probes and the ledges
    // joined to it, so none of them can follow the pointer afterwards.
    if (!edge)
    {
        return;
    }
    // Nobody hangs from it or is about to grab it.
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        if (c->getCurrHangingEdge() == edge)
        {
            c->setCurrHangingEdge(nullptr);
        }
        for (int i = 0; c->mPerceptions.mapColArg && i < ClPerceptions::scNumProbes; ++i)
        {
            if (ClCollisionArg* probe = c->mPerceptions.mapColArg[i]; probe && probe->mpHangingEdge == edge)
            {
                // The collision mark goes with the pointer; otherwise enter could still choose
                // this probe and find no ledge behind it.
                probe->mIsCollision = 0;
                probe->mpHangingEdge = nullptr;
            }
        }
    }
    // Joins are made both ways, so the ledges that know this one are its own joins.
    for (const bool point1 : {true, false})
    {
        // Both slots are searched at both ends, although setJoin fills slot 0 alone.
        for (int slot = 0; slot < 2; ++slot)
        {
            ClWorld::ClHangingEdge* other =
                point1 ? edge->mpPoint1EdgeConnect[slot].get() : edge->mpPoint2EdgeConnect[slot].get();
            if (!other || other == edge)
            {
                continue;
            }
            for (const bool otherPoint1 : {true, false})
            {
                for (int s = 0; s < 2; ++s)
                {
                    auto& back = otherPoint1 ? other->mpPoint1EdgeConnect[s] : other->mpPoint2EdgeConnect[s];
                    if (back.get() == edge)
                    {
                        back.set(nullptr);
                        // The count is what joined checks before it uses slot 0, so emptying that
                        // slot must zero the count as well.
                        if (s == 0)
                        {
                            (otherPoint1 ? other->mPoint1ConnectionCount : other->mPoint2ConnectionCount) = 0;
                        }
                    }
                }
            }
        }
    }
}

void ClActionHang::computeTrajectory(ClStateMachine* pContext, ClVector3d& goal)
{
    auto* d = ClActionShared::data<ClActionHangInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    // Solves the leap so that the rise ends exactly at the goal after scGrabTime. Starting at
    // twice the mean vertical speed and losing all of it by then covers the height: for a goal 3.5
    // units up, the speed starts at 20, gravity is about 57.1, and 0.5 * 20 * 0.35 gives 3.5.
    // Horizontal speed is constant.
    const ClVector3d p = pContext->mpCharacterObj->getPosition();
    d->mTotalJumpTime = scGrabTime;
    d->mInitialVel =
        ClVector3d((goal.x - p.x) / scGrabTime, (goal.y - p.y) / scGrabTime, 2.0f * (goal.z - p.z) / scGrabTime);
    d->mGravity = d->mInitialVel.z / scGrabTime;
    d->mVelocity = d->mInitialVel;
    // Grace on top of the leap: tickGrab puts the character on the goal once 0.55 s have passed in
    // the state, whether or not it got there.
    d->mTotalJumpTime += 0.2f;
}

void ClActionHang::updateLedgeConnections(ClStateMachine* pContext, float d1, float d2, float heading)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    ClWorld::ClHangingEdge* edge = c ? c->getCurrHangingEdge() : nullptr;
    if (!edge)
    {
        return;
    }
    // The nearer end is the one examined, with a tie going to point 1. Its old join is dropped
    // first, so each early return below leaves that end unjoined.
    const bool point1 = d1 <= d2;
    setJoin(*edge, point1, nullptr);
    const ClVector3d end = point1 ? edge->mXyz1.get() : edge->mXyz2.get();
    // Probe 0.1 beyond the end, along the ledge.
    const ClVector3d offset = rotate(ClVector3d(point1 ? 0.1f : -0.1f, 0.0f, 0.0f), heading);
    ClCollisionArg arg;
    arg.mPosition = end + offset;
    // Start and end are the same point, so this tests a spot and doesn't sweep.
    arg.mEndPosition = arg.mPosition;
    arg.mRadius = 0.075f;
    arg.mRadiusZ = 1.0f; // any contact within the radius, whatever it faces
    arg.mPointVelocity = rotate(ClVector3d(0.0f, -1.0f, 0.0f), heading);
    ClWorld::isHangableCollision(arg);
    // Props are asked when the world itself has no hit.
    if (!arg.mIsCollision)
    {
        ClWorldPropManager::isHangableCollision(arg);
    }
    auto* other = const_cast<ClWorld::ClHangingEdge*>(static_cast<const ClWorld::ClHangingEdge*>(arg.mpHangingEdge));
    if (!arg.mIsCollision || !other || other == edge)
    {
        return;
    }
    // Ledges join point 1 to point 2, so that both run the same way round. The ends must also lie
    // within 0.01 of each other, height included; a ledge merely passing near the probe is
    // refused.
    const ClVector3d otherEnd = point1 ? other->mXyz2.get() : other->mXyz1.get();
    if (length(otherEnd - end) < 0.01f)
    {
        setJoin(*edge, point1, other);
        setJoin(*other, !point1, edge);
    }
}

void ClActionHang::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionHangInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    clrAllFlags(pContext);
    // The character is taken to be in place on its current ledge already. Flag 0 stays down, so
    // the first tick with a ledge goes straight to tickHang.
    if (d->mbSkipAdjustment)
    {
        d->mAnimId = d->mHangAnimId;
        c->setAnim(d->mHangAnimId, -1, 1, 1.0f, false, 0xFFFFFFFFu, 0);
        c->mbOnLedge = true;
        const ClWorld::ClHangingEdge* edge = c->getCurrHangingEdge();
        float h = edge ? ledgeHeading(*edge) : 0.0f;
        clampHeading(h);
        d->mfCurEdgeHeading = h;
    }
    else
    {
        // Flag 0 means the grab is still under way; tickGrab clears it on arrival.
        setFlag(pContext, 0);
        // The first set probe chooses the grab; with none set there is no ledge.
        const ClCollisionArg* probe = nullptr;
        int which = -1;
        for (int i = 0; c->mPerceptions.mapColArg && i < ClPerceptions::scNumProbes; ++i)
        {
            const ClCollisionArg* arg = c->mPerceptions.mapColArg[i];
            if (arg && arg->mIsCollision)
            {
                probe = arg;
                which = i;
                break;
            }
        }
        int anim = d->mHoldAnimId;
        int transition = -1;
        int start = 0;
        // The probe's index selects the grab: 0 blends in over 50, 1 and 3 start the hold
        // animation at 150, and 2 steps off the ledge with the forward hang-down animation. Other
        // indexes play the hold with the defaults.
        if (which == 0)
        {
            transition = 50;
        }
        else if (which == 1 || which == 3)
        {
            start = 150;
        }
        else if (which == 2)
        {
            anim = d->mHangDownForwardAnimId;
        }
        d->mAnimId = anim;
        c->setAnim(anim, transition, 0, 1.0f, false, 0xFFFFFFFFu, start);

        auto* edge =
            probe
                ? const_cast<ClWorld::ClHangingEdge*>(static_cast<const ClWorld::ClHangingEdge*>(probe->mpHangingEdge))
                : nullptr;
        if (edge && !isHangable(edge))
        {
            edge = nullptr;
        }
        // Must come before updateLedgeConnections below, which works on the character's current
        // ledge. When this is null, tick gives up before the grab.
        c->setCurrHangingEdge(edge);
        const ClVector3d contact = probe ? probe->mDelta : c->getPosition();
        float h = edge ? ledgeHeading(*edge) : 0.0f;
        clampHeading(h);

        // Keep the hands a margin from an end that does not run straight on.
        ClVector3d shift(0.0f, 0.0f, 0.0f);
        if (edge)
        {
            // With a hand width of 1.4 the margin is 1.0.
            const float margin = 0.3f + 0.5f * d->mHandWidth;
            const ClVector3d p1 = edge->mXyz1.get();
            const ClVector3d p2 = edge->mXyz2.get();
            const float d1 = horizontalLength(contact - p1);
            const float d2 = horizontalLength(contact - p2);
            if (d1 < margin || d2 < margin)
            {
                // Refreshes the join at the nearer end before joined reads it.
                updateLedgeConnections(pContext, d1, d2, h);
                const bool point1 = d1 <= d2;
                bool straight = false;
                if (const ClWorld::ClHangingEdge* o = joined(*edge, point1))
                {
                    // Both directions point onward through the joint, so a straight continuation
                    // has a cosine near 1. The limit of 0.999 is about 2.6 degrees; a right-angled
                    // corner gives 0 and keeps the margin.
                    const ClVector3d mine = point1 ? p1 - p2 : p2 - p1;
                    const ClVector3d theirs =
                        point1 ? o->mXyz1.get() - o->mXyz2.get() : o->mXyz2.get() - o->mXyz1.get();
                    const float cosine = dotProduct3d(mine * (1.0f / length(mine)), theirs) / horizontalLength(theirs);
                    straight = cosine >= 0.999f;
                }
                if (!straight)
                {
                    // Moves back from the end in the ledge's own axes: 0.4 from point 1 gives
                    // -0.6, 0.4 from point 2 gives +0.6. The rotation below turns it into world
                    // axes.
                    shift.x = point1 ? d1 - margin : margin - d2;
                }
            }
        }
        shift = rotate(shift, h);
        d->mGoalHeading = h;
        d->mfCurEdgeHeading = h;

        ClVector3d hang(0.0f, 0.0f, 0.0f);
        if (anim == d->mHangDownForwardAnimId)
        {
            // Flag 1 marks the turning stage. hang stays zero here, so the first goal is at ledge
            // height and tickGrab lowers it later.
            setFlag(pContext, 1);
            d->mPosChangeRate = 10.0f;
            clampHeading(d->mGoalHeading);
            // From heading 3.0 to -3.0 the difference is -6.0, which becomes 0.283 and a rate of
            // about 0.81 radians a second.
            float r = d->mGoalHeading - c->mLocation.getRotation().z;
            if (r < 0.0f)
            {
                r += ClActionUtils::scTwoPi;
            }
            // The turn, always the positive way round, takes 0.35 s.
            d->mDirChangeRate = 2.857142925f * r;
        }
        else
        {
            hang = ClVector3d(0.0f, 0.0f, -scHangDepth);
            d->mPosChangeRate = 15.0f;
            // In degrees a second, converted by tickGrab, whereas the step-off rate above is in
            // radians.
            d->mDirChangeRate = 400.0f;
        }
        d->mGoalPosition = contact + shift + rotate(hang, h);
        // The same spot without the hang depth, kept so the step-off can work out its lowered
        // goal.
        d->mEdgePosition = contact + shift;
        if (anim == d->mHoldAnimId)
        {
            // Needs the finished goal, and replaces the default gravity and velocity with those of
            // the leap.
            computeTrajectory(pContext, d->mGoalPosition);
        }
    }
    d->mbVelocityApplied = false;
    c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    c->mPerceptions.mEnableFlags = 0;
    // Serves both ways in. Occupying here is balanced by the release in tickHang when the
    // character moves to another ledge, or by the one in exit.
    if (ClWorld::ClHangingEdge* edge = c->getCurrHangingEdge())
    {
        take(*d, c, edge);
    }
    d->mvTotal = ClVector3d(0.0f, 0.0f, 0.0f);
    // Forgets the corner state of an earlier hang. A relative length of 0 makes the first hanging
    // tick look for joined ledges at once.
    d->mfOtherEdgeHeading = scNoHeading;
    d->mCurRelativeLen = 0.0f;
    d->mHandWidth = 1.4f;
    d->mLastClosePoint = 0;
    d->mbConnectionCheck = true;
    d->mbStoppedLeft = d->mbStoppedRight = false;
}

void ClActionHang::tick(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionHangInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->mAirborne = true;
    // Repeated until tickGrab marks the launch, so the leap's clock starts with the tick that
    // begins it and not with the state.
    if (d->mAnimId == d->mHoldAnimId && !d->mbVelocityApplied)
    {
        c->mCurVelocity = d->mInitialVel;
        d->mVelocityApplyTime = pContext->mTimeInState;
    }
    if (d->mbDroppable)
    {
        c->setInput(sInpLedgeDroppable.get());
    }
    if (d->mbClimbable)
    {
        c->setInput(sInpLedgeClimbable.get());
    }
    ClWorld::ClHangingEdge* edge = c->getCurrHangingEdge();
    if (!edge)
    {
        return;
    }
    const int t = animTime(c, d->mAnimId);
    if (isFlagSet(pContext, 0))
    {
        tickGrab(pContext, *d, t, dT);
        return;
    }
    tickHang(pContext, *d, *edge, t, dT);
}

void ClActionHang::tickGrab(ClStateMachine* pContext, ClActionHangInstanceData& d, int t, float dT)
{
    ClCharacterObj* c = pContext->mpCharacterObj;
    const bool stepOff = d.mAnimId == d.mHangDownForwardAnimId;
    // Used whole by the step-off; the leap takes just its horizontal part.
    ClVector3d q = ClMathUtil::interpolateTowards(c->getPosition(), d.mGoalPosition, d.mPosChangeRate, dT);
    if (stepOff)
    {
        c->setPosition(q);
        // Turned at the ledge's height first, then lowered.
        if (isFlagSet(pContext, 1) && t > 100)
        {
            clrFlag(pContext, 1);
            setFlag(pContext, 2);
            d.mGoalPosition = d.mEdgePosition + rotate(ClVector3d(0.0f, 0.0f, -scHangDepth), d.mGoalHeading);
            d.mPosChangeRate = 2.5f;
        }
    }
    else
    {
        // The launch tick moves nothing, as no time has passed since its stamp.
        if (!d.mbVelocityApplied)
        {
            d.mbVelocityApplied = true;
        }
        else
        {
            const ClVector3d p = c->getPosition();
            // Vertical speed comes from the time since launch, and the step uses the mean of old
            // and new speed, which is exact under constant gravity. Going from 20 to about 18.1 in
            // 1/30 s rises about 0.63 units.
            const float vz = d.mInitialVel.z - d.mGravity * (pContext->mTimeInState - d.mVelocityApplyTime);
            const ClVector3d step(d.mVelocity.x * dT, d.mVelocity.y * dT, 0.5f * (d.mVelocity.z + vz) * dT);
            // Arrives when the goal is nearer than the next step, which would pass it, or when the
            // time allowed is up.
            if (length(d.mGoalPosition - p) < length(step) || pContext->mTimeInState >= d.mTotalJumpTime)
            {
                c->setPosition(d.mGoalPosition);
                d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
            }
            else
            {
                c->setPosition(ClVector3d(q.x, q.y, p.z + step.z));
                d.mVelocity = ClVector3d(d.mVelocity.x, d.mVelocity.y, vz);
            }
        }
        // The leap may have placed the character elsewhere than the interpolation, and the arrival
        // test below needs the real position.
        q = c->getPosition();
    }

    float g = c->mLocation.getRotation().z;
    if (stepOff)
    {
        // The step-off turns at a fixed rate and isn't stopped by reaching its goal, so past 350
        // the heading is set to the goal and the rate to zero.
        if (t > 350)
        {
            d.mDirChangeRate = 0.0f;
            g = d.mGoalHeading;
        }
        g += dT * d.mDirChangeRate;
        clampHeading(g);
    }
    else
    {
        g = ClMathUtil::interpolateTowards(g, d.mGoalHeading, ClActionUtils::scDegreesToRadians * d.mDirChangeRate, dT);
    }
    c->setHeading(g);

    // Headings of 3.14 and -3.14 are almost the same: their gap of 6.28 becomes about -0.003 here
    // and passes the test below.
    float a = std::fabs(g - d.mGoalHeading);
    if (a >= ClActionUtils::scPi)
    {
        a -= ClActionUtils::scTwoPi;
    }
    // Heading and position must both have arrived. The exact values are then set, and the next
    // tick goes to tickHang.
    if (std::fabs(a) < 0.01f && length(q - d.mGoalPosition) < 0.01f)
    {
        c->setHeading(d.mGoalHeading);
        c->setPosition(d.mGoalPosition);
        c->mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        clrFlag(pContext, 0);
    }
}

namespace
{
void shimmy(ClActionHangInstanceData& d, bool left, float speed, float heading)
{
    // Left is local +x, toward point 1. Animation and velocity are set as a pair; tickHang starts
    // the animation if it changed, and tickCollision applies the velocity.
    d.mAnimId = left ? d.mHangLeftAnimId : d.mHangRightAnimId;
    d.mVelocity = ClActionShared::rotateByHeading(ClVector3d(left ? speed : -speed, 0.0f, 0.0f), heading);
}

void hold(ClActionHangInstanceData& d)
{
    d.mAnimId = d.mHangAnimId;
    d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

// Up when the ledge allows it, else down when that is allowed.
void climbOrDrop(ClActionHangInstanceData& d, ClCharacterObj* c)
{
    if (d.mbClimbable)
    {
        c->setInput(sInpClimbUp.get());
    }
    else if (d.mbDroppable)
    {
        c->setInput(sInpClimbDown.get());
    }
}

float degreesOff(float heading, float goal)
{
    // A negative result means the goal is to the left: heading 0 with a goal of 90 degrees gives
    // -90.
    float r = heading - goal;
    ClActionStateCode::clampHeading(r);
    return r * scRadToDeg;
}

// An AI hanger pushed along by a player makes way for it.
void makeWay(ClActionHangInstanceData& d, ClCharacterObj* c, int t)
{
    climbOrDrop(d, c);
    const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    if (t <= 200 || !player)
    {
        return;
    }
    // Moves away from the player: one on the right gives a positive angle and a shimmy to the
    // left.
    const float heading = c->mLocation.getRotation().z;
    const float r = degreesOff(heading, ClMathUtil::computeHeading(c->getPosition(), player->getPosition()));
    shimmy(d, r > 0.0f, 4.0f, heading);
}

// An AI hanger heads for its navigation target at hand height: up beyond the
// ledge, along it, or down behind, keeping 4 to 5 units from it.
void seek(ClActionHangInstanceData& d, ClCharacterObj* c, float dT)
{
    ClVector3d target = c->getPosition();
    const ClAttributeObj* object = nullptr;
    // Without a target the animation and velocity stay as the last tick left them.
    if (!ClAI::calcTargetPos(c, d.mNavTypeSymbol, target, &object, nullptr))
    {
        return;
    }
    ClVector3d from = c->getPosition();
    // A hanging target's position is below its hands as well. Raising both ends keeps two hangers
    // on the same ledge level with each other.
    if (object && object->isKindOf(&ClCharacterObj::msRTTI) && static_cast<const ClCharacterObj*>(object)->mbOnLedge)
    {
        target.z += scHangDepth;
    }
    if (c->mbOnLedge)
    {
        from.z += scHangDepth;
    }
    float navHeading = d.mNavMeshLastHeading;
    const ClVector3d moved = target - d.mNavMeshLastTarget;
    // The navigation answer is reused for 0.25 s, unless the target has moved a unit or more since
    // it was asked for. The timer starts at zero, so the first call asks.
    if (!(d.mNavMeshTimer > 0.0f) || dotProduct3d(moved, moved) >= 1.0f)
    {
        ClVector3d interim = target;
        float wall = 0.0f;
        navHeading = ClMathUtil::computeHeading(from, target);
        d.mNavMeshLastResult = static_cast<int>(ClNavManager::getNavHeading(
            from, target, ClMathUtil::computeHeading(from, target), navHeading, interim, wall));
        d.mNavMeshLastHeading = navHeading;
        d.mNavMeshLastTarget = target;
        d.mNavMeshTimer = 0.25f;
    }
    d.mNavMeshTimer -= dT;
    navHeading += ClActionUtils::scDegreesToRadians * d.mAngularOffset;
    const float heading = c->mLocation.getRotation().z;
    const float r = degreesOff(heading, navHeading);
    // Splits the circle into quarters around the facing: up to 45 degrees off counts as ahead and
    // climbs, the sides shimmy, and the rest is behind and drops.
    const bool leftward = r >= -135.0f && r < -45.0f;
    const bool rightward = r > 45.0f && r < 135.0f;
    if (r >= -45.0f && r <= 45.0f)
    {
        if (d.mbClimbable)
        {
            c->setInput(sInpClimbUp.get());
        }
    }
    else if (leftward || rightward)
    {
        // tickHang has found a free end on this side, so going on that way is pointless and
        // leaving the ledge is tried instead.
        if (leftward ? d.mbStoppedLeft : d.mbStoppedRight)
        {
            climbOrDrop(d, c);
        }
        else
        {
            shimmy(d, leftward, scShimmySpeed, heading);
        }
    }
    else if (d.mbDroppable)
    {
        c->setInput(sInpClimbDown.get());
    }
    // Distance overrides the shimmy chosen above: with the target on the left, 3 units away sends
    // the hanger right, 4.5 holds it and 6 lets it carry on left. Climb or drop inputs already set
    // are not withdrawn.
    const float dist = (target - from).magnitude3d();
    if (dist < 4.0f && (leftward || rightward))
    {
        shimmy(d, !leftward, scShimmySpeed, heading);
    }
    else if (dist >= 4.0f && dist < 5.0f)
    {
        hold(d);
    }
}
} // namespace

// The shimmy the stick asks for (within 15 degrees of ahead or behind, none),
// or an AI's way along the ledge.
void ClActionHang::steer(ClStateMachine* pContext, ClActionHangInstanceData& d, int t, float dT)
{
    ClCharacterObj* c = pContext->mpCharacterObj;
    const float heading = c->mLocation.getRotation().z;
    if (!c->isHumanControlled())
    {
        if (c->isPersistentInputStarted(scPersistentTimed, sInpPushAiOnLedge.get()))
        {
            makeWay(d, c, t);
        }
        else
        {
            seek(d, c, dT);
        }
        return;
    }
    if (!ClActionShared::isMoving(c))
    {
        d.mAnimId = d.mHangAnimId;
        d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        return;
    }
    // The stick's direction relative to the camera, as a world heading.
    const float desired =
        ClActionUtils::updateHeading(c, true, ClActionShared::controlHeading(c), ClActionShared::cameraHeading(c));
    float r = heading - desired;
    clampHeading(r);
    r *= scRadToDeg;
    // A heading of 0 with 90 degrees asked for gives -90, a shimmy to the left.
    if (r >= -165.0f && r < -15.0f)
    {
        d.mAnimId = d.mHangLeftAnimId;
        d.mVelocity = rotate(ClVector3d(scShimmySpeed, 0.0f, 0.0f), heading);
    }
    else if (r > 15.0f && r < 165.0f)
    {
        d.mAnimId = d.mHangRightAnimId;
        d.mVelocity = rotate(ClVector3d(-scShimmySpeed, 0.0f, 0.0f), heading);
    }
    else
    {
        d.mAnimId = d.mHangAnimId;
        d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    }
}

void ClActionHang::tickHang(ClStateMachine* pContext, ClActionHangInstanceData& d, ClWorld::ClHangingEdge& edge, int t,
                            float dT)
{
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The catch and the step-off play out in place.
    if (d.mAnimId == d.mHoldAnimId)
    {
        c->setPosition(d.mGoalPosition);
        // Returning here keeps mbOnLedge as it was, and tickCollision makes no move until that is
        // set.
        if (t >= 1 && t <= 619)
        {
            return;
        }
    }
    else if (d.mAnimId == d.mHangDownForwardAnimId)
    {
        c->setPosition(d.mGoalPosition);
        if (t >= 1 && t <= 929)
        {
            return;
        }
    }
    c->setInput(sInpPlayerOnLedge.get());
    c->mbOnLedge = true;
    // Compared at the end, once steering and stopping have both had their say, so an animation
    // carried on from the last tick isn't restarted.
    const int previousAnim = d.mAnimId;
    steer(pContext, d, t, dT);

    // Where along the ledge, from the far end toward the nearer one.
    const ClVector3d p = c->getPosition();
    const ClVector3d p1 = edge.mXyz1.get();
    const ClVector3d p2 = edge.mXyz2.get();
    const float d1 = length(p - p1);
    const float d2 = length(p - p2);
    const bool point1 = d1 <= d2;
    const ClVector3d axis = point1 ? p1 - p2 : p2 - p1;
    const ClVector3d rel = point1 ? p - p2 : p - p1;
    const int close = point1 ? 1 : 2;
    // Near the other end now: the neighbour's heading and the finished connection check belonged
    // to the old end.
    if (d.mLastClosePoint != close)
    {
        d.mLastClosePoint = close;
        d.mfOtherEdgeHeading = scNoHeading;
        d.mbConnectionCheck = true;
    }
    const float len = horizontalLength(axis);
    // Distance from the far end, projected on the ledge. On a ledge 10 long with point 1 two units
    // away, it is 8.
    const float along = (axis.x * rel.x + axis.y * rel.y) / len;
    const float stopZone = 0.1f + d.mHandWidth;
    // Looks for a neighbour once per visit to the zone, as the search runs collision queries. With
    // a hand width of 1.4 on a ledge 10 long, the zone begins at 8.5; leaving it arms the check
    // again.
    if (along > d.mCurRelativeLen - stopZone)
    {
        if (d.mbConnectionCheck)
        {
            updateLedgeConnections(pContext, d1, d2, d.mfCurEdgeHeading);
            d.mbConnectionCheck = false;
        }
    }
    else
    {
        d.mbConnectionCheck = true;
    }

    // Corners: the turn is shared over two hand widths round the joint.
    ClWorld::ClHangingEdge* next = joined(edge, point1);
    if (along <= len - d.mHandWidth)
    {
        d.mCurRelativeLen = len;
        c->setHeading(d.mfCurEdgeHeading);
    }
    else if (next)
    {
        const ClVector3d nextAxis =
            point1 ? next->mXyz1.get() - next->mXyz2.get() : next->mXyz2.get() - next->mXyz1.get();
        // Worked out once per corner. The two ledges are summed to one unit direction through the
        // joint, and the current ledge is measured along it: 10 along x meeting 10 along y gives
        // (0.707, 0.707) and a length of 7.07.
        if (d.mfOtherEdgeHeading < -10000.0f)
        {
            d.mfOtherEdgeHeading = ledgeHeading(*next);
            clampHeading(d.mfOtherEdgeHeading);
            ClVector3d total = axis + nextAxis;
            total.z = axis.z;
            const float h = horizontalLength(total);
            if (h > 0.0f)
            {
                total.x /= h;
                total.y /= h;
            }
            d.mvTotal = total;
            d.mCurRelativeLen = total.x * axis.x + total.y * axis.y;
        }
        const float quarter = ClActionUtils::scPi * 0.25f;
        // Brings two headings on either side of the wrap together before they are blended. With
        // 3.0 here and -3.0 next, the latter becomes 3.28, so halfway is 3.14 and not 0, which
        // would face the opposite way.
        if (d.mfOtherEdgeHeading < -quarter && d.mfCurEdgeHeading > quarter)
        {
            d.mfOtherEdgeHeading += ClActionUtils::scTwoPi;
        }
        else if (d.mfOtherEdgeHeading > quarter && d.mfCurEdgeHeading < -quarter)
        {
            d.mfOtherEdgeHeading -= ClActionUtils::scTwoPi;
        }
    }
    else
    {
        d.mCurRelativeLen = len;
    }
    if (d.mfOtherEdgeHeading > scNoHeading)
    {
        ClVector3d hand = p + ClVector3d(0.0f, 0.0f, scHangDepth);
        // The weight is 0.5 at the joint, 1 a hand width before it and 0 a hand width past it,
        // measured along the combined direction. The heading thus swings evenly from this ledge to
        // the next.
        float w = 0.5f + (d.mCurRelativeLen - (d.mvTotal.x * rel.x + d.mvTotal.y * rel.y)) / (2.0f * d.mHandWidth);
        w = w < 0.0f ? 0.0f : w > 1.0f ? 1.0f : w;
        const float heading = w * d.mfCurEdgeHeading + (1.0f - w) * d.mfOtherEdgeHeading;
        c->setHeading(heading);
        // Takes the hand on the side away from the near end, half a hand width from the middle.
        // That hand is snapped to the ledge and the body shifted by the same amount, so the hang
        // depth is kept.
        hand += rotate(ClVector3d((point1 ? -0.5f : 0.5f) * d.mHandWidth, 0.0f, 0.0f), heading);
        ClVector3d snapped = hand;
        ClHangingEdgeData::snapOntoHangingEdge(&edge, snapped);
        const ClVector3d moved = c->getPosition() + (snapped - hand);
        c->setPosition(moved);
        if (c->mpActor)
        {
            c->mpActor->setLastPosition(moved);
        }
    }

    // Onto the joined ledge (one a tick), or a stop at a free end.
    bool stop = false;
    if (along < 0.0f || along > d.mCurRelativeLen)
    {
        if (next)
        {
            // Release before taking keeps the occupancy paired. take also reloads what the new
            // ledge allows.
            edge.unOccupy();
            take(d, c, next);
            // The neighbour's heading is reused if the corner code found it, then cleared, since
            // it now describes the current ledge.
            d.mfCurEdgeHeading = d.mfOtherEdgeHeading > scNoHeading ? d.mfOtherEdgeHeading : ledgeHeading(*next);
            d.mfOtherEdgeHeading = scNoHeading;
        }
        else
        {
            stop = true;
        }
    }
    else if (along > d.mCurRelativeLen - stopZone && !next)
    {
        // Stops just the shimmy that leads to the free end, left for point 1 and right for point
        // 2; the way back stays open. The stopped marks tell seek that this side is closed.
        if (point1 && d.mAnimId == d.mHangLeftAnimId)
        {
            stop = true;
            d.mbStoppedLeft = true;
        }
        else if (!point1 && d.mAnimId == d.mHangRightAnimId)
        {
            stop = true;
            d.mbStoppedRight = true;
        }
    }
    if (stop)
    {
        d.mAnimId = d.mHangAnimId;
        d.mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    }
    if (d.mAnimId != previousAnim)
    {
        ClActionShared::play(c, d.mAnimId, -1, 1.0f, true);
    }
    ClActionUtils::dampenLateralMotion(c->mCurVelocity, dT);
}

void ClActionHang::tickCollision(ClStateMachine* pContext, float dT)
{
    auto* d = ClActionShared::data<ClActionHangInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    // The grab places the character itself; the collision move takes over once tickHang has marked
    // it as on the ledge.
    if (c->getCurrHangingEdge() && c->mbOnLedge)
    {
        ClActionUtils::collideCharacter(c, d->mVelocity, dT);
    }
}

void ClActionHang::exit(ClStateMachine* pContext, int)
{
    ClCharacterObj* c = pContext ? pContext->mpCharacterObj : nullptr;
    if (!c)
    {
        return;
    }
    c->mbOnLedge = false;
    // The climb and the drop still read the ledge.
    ClWorld::ClHangingEdge* edge = c->getCurrHangingEdge();
    // The ledge is released just while the character's sector is loaded; otherwise it isn't
    // touched.
    if (edge && ClWorld::isSectorLoaded(c->mSectorIndex))
    {
        edge->unOccupy();
    }
}
