/*
 * Runs a creature that holds to its anchor and picks targets around it. After the base class has
 * moved it, tickCollision() overrules the position: on the anchor itself, or on the facing line
 * through it during the face-anchor action. findTargetCustom() and steerLink() measure angles from
 * the anchor heading plus half a turn, not from the creature's own heading, so both depend on
 * mAnchor being set, which scripts do through sauAnchor().
 */
#include "Tarvo/GameObjs/Character/ClRiverTrollObj.h"

#include <cfloat>
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "Tarvo/AI/Actions/ClActionLink.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

const ClRTTI ClRiverTrollObj::msRTTI = {"ClRiverTrollObj", &ClCharacterObj::msRTTI};

namespace
{
constexpr float scPi = 3.14159265f;

ClAiConstantId sActionFaceAnchor(ClAiConstants::eActionTypes, "ACTION_FACE_ANCHOR");
ClAiConstantId sActionLink(ClAiConstants::eActionTypes, "ACTION_LINK");
ClAiConstantId sInpReachedAnchor(ClAiConstants::eInputs, "INP_REACHED_ANCHOR");
} // namespace

ClRiverTrollObj::ClRiverTrollObj()
{
    mpRTTI = &msRTTI;
}

void ClRiverTrollObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClRiverTrollObj> scaMethods[] = {
        {"sauCharacterInit", &ClRiverTrollObj::sauCharacterInit},
        {"sauAnchor", &ClRiverTrollObj::sauAnchor},
    };
    QzBindScriptMethods("ClRiverTrollObj", scaMethods);
}

void ClRiverTrollObj::activate()
{
    if (mActive)
    {
        return;
    }
    ClCharacterObj::activate();
    mGravityEnabled = false;
    mbSauceInvulnerable = true;
}

// A null `by` gives false, and so does a character that is not playable; the base test only
// narrows this further.
bool ClRiverTrollObj::isTargetable(const ClCharacterObj* by) const
{
    return by && by->isPlayable() && ClCharacterObj::isTargetable(by);
}

ClAttributeObj* ClRiverTrollObj::findTargetCustom()
{
    ClCylinderFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mRadius = scSearchRadius;
    arg.mHeight = scSearchHeight;
    arg.mMask = 5;
    arg.mpIgnoreObject = this;
    if (!ClCollisionManager::smManager.findObjectsCylinder(arg))
    {
        return nullptr;
    }
    ClCharacterObj* best = nullptr;
    float bestDistance = FLT_MAX;
    // Bounded by the array size as well as by the count, so a larger count cannot read past
    // mapObjects.
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* const found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClCharacterObj::msRTTI) || !found->hasAttribute(eAttribTargetable))
        {
            continue;
        }
        auto* const c = static_cast<ClCharacterObj*>(found);
        const float h = ClActionUtils::calcRelativeHeading(mLocation.mPosition, scPi + mAnchor.mAnchorHeading,
                                                           c->mLocation.mPosition);
        float d = (c->mLocation.mPosition - mLocation.mPosition).magnitude3d();
        if (c->isHumanControlled())
        {
            // A human within 60 degrees of the front ends the search at once, so the first one in
            // the list wins, not the nearest.
            if (std::fabs(h) < scFrontCone)
            {
                const ClCharacterObj* const partner = getLinkedMovePartner();
                // The partner is checked with the manager before it is asked anything. A linked
                // move with a partner that is gone or not human is dropped, which frees the
                // creature for the human just found.
                if (partner && (!ClCharacterManager::isValidCharacter(partner) || !partner->isHumanControlled()))
                {
                    resetBehaviorStackMachine();
                }
                return c;
            }
            // Other humans compete by distance plus 5: one 8 units away scores 13 and loses to a
            // non-human at 12.
            d += scOutsideConePenalty;
        }
        if (d < bestDistance)
        {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void ClRiverTrollObj::tickAction(float deltaSec)
{
    ClCharacterObj::tickAction(deltaSec);
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor || !actor->mLinkedData.mpPartner || !sActionLink.isHeld() || !mpCurActionStateMachine ||
        getCurActionType() != sActionLink.get())
    {
        return;
    }
    // The current state is an ACTION_LINK state, so its record is the link's.
    if (auto* const link = static_cast<ClActionLinkInstanceData*>(mpCurActionStateMachine->getCurInstanceData()))
    {
        steerLink(*link, static_cast<const ClCharacterObj*>(actor->mLinkedData.mpPartner)->mLocation.mPosition);
    }
}

// With an anchor heading of 0, a partner at a positive angle gives about 1.396 and one at a
// negative angle -1.396. An angle of exactly 0 counts as the negative side.
void ClRiverTrollObj::steerLink(ClActionLinkInstanceData& link, const ClVector3d& partnerPos) const
{
    link.mbAISteerHeadingCalculated = true;
    const float side =
        ClActionUtils::calcRelativeHeading(mLocation.mPosition, scPi + mAnchor.mAnchorHeading, partnerPos);
    link.mAISteerHeading = mAnchor.mAnchorHeading + (side > 0.0f ? scLinkSteerOffset : -scLinkSteerOffset);
}

void ClRiverTrollObj::tickCollision(float deltaSec)
{
    ClCharacterObj::tickCollision(deltaSec);
    if (!mbPossessed)
    {
        if (sActionFaceAnchor.isHeld() && mpCurActionStateMachine && getCurActionType() == sActionFaceAnchor.get())
        {
            setHeading(mAnchor.mAnchorHeading);
            const ClVector3d forward = mLocation.mMatrix.getRow1() * -1.0f;
            const ClVector3d toAnchor = mAnchor.mAnchorPos - mLocation.mPosition;
            // `s` is how far the anchor still lies ahead. With forward (0,1,0), the anchor at the
            // origin and the creature at (2,-3,0), s is 3 and the new position (0,-3,0): progress
            // is kept, sideways drift removed. Once the creature has passed the anchor, s is
            // negative and the input is set.
            const float s = forward.x * toAnchor.x + forward.y * toAnchor.y;
            setPosition(mAnchor.mAnchorPos - forward * s);
            if (s < 0.0f && sInpReachedAnchor.isHeld())
            {
                setInput(sInpReachedAnchor.get());
            }
        }
        else if (const ClVector3d off = mAnchor.mAnchorPos - mLocation.mPosition; dotProduct3d(off, off) > 0.0f)
        {
            setPosition(mAnchor.mAnchorPos);
        }
    }
    // Cleared while possessed too, although the anchor does not hold the position then.
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}
