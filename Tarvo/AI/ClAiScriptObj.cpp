/*
 * Links one character's AI to its level script in both directions. The handleAiEvent overloads
 * carry events out to the script, and the native methods bound at the end carry the script's
 * questions and requests back in. A requested behavior or script position is just stored when the
 * script sets it; tick later turns it into inputs on the owner. Everything hangs on mpOwner, which
 * sauAttach sets: without an owner the getters answer with neutral values such as null, 0 or
 * false, and the setters leave no mark on a character.
 */
#include "Tarvo/AI/ClAiScriptObj.h"

#include <cfloat>
#include <cstring>

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/Flee/ClFleeManager.h"
#include "Tarvo/AI/Flee/ClFleeObj.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

const ClRTTI ClAiScriptObj::msRTTI = {"ClAiScriptObj", &ClScriptObj::msRTTI};

namespace
{
using C = ClAiConstants;

// tick raises this beside the specific input of whichever behavior was requested, so a test for it
// catches a change of any kind.
ClAiConstantId sNewBehavior{C::eInputs, "INP_NEW_BEHAVIOR"};
ClAiConstantId sCloseScriptPos{C::eInputs, "INP_CLOSE_SCRIPT_POS"};
ClAiConstantId sFarScriptPos{C::eInputs, "INP_FAR_SCRIPT_POS"};

// The behaviors a script may ask for, each with the input raised for it.
struct ClBehaviorRequest
{
    ClAiConstantId mBehavior;
    ClAiConstantId mInput;
};
// tick searches this table from the top and stops at the first match. A behavior without a row
// here can still be stored by sauSetBehavior, but it raises no input.
ClBehaviorRequest saRequests[] = {
    {{C::eBehaviorTypes, "BEHAVIOR_COMBAT"}, {C::eInputs, "INP_BEHAVIOR_COMBAT"}},
    {{C::eBehaviorTypes, "BEHAVIOR_OBJECTIVE"}, {C::eInputs, "INP_BEHAVIOR_OBJECTIVE"}},
    {{C::eBehaviorTypes, "BEHAVIOR_GET_HEALTH"}, {C::eInputs, "INP_BEHAVIOR_GET_HEALTH"}},
    {{C::eBehaviorTypes, "BEHAVIOR_LOITER"}, {C::eInputs, "INP_BEHAVIOR_LOITER"}},
    {{C::eBehaviorTypes, "BEHAVIOR_FOLLOW"}, {C::eInputs, "INP_BEHAVIOR_FOLLOW"}},
    {{C::eBehaviorTypes, "BEHAVIOR_GROUP"}, {C::eInputs, "INP_BEHAVIOR_GROUP"}},
    {{C::eBehaviorTypes, "BEHAVIOR_SEARCH"}, {C::eInputs, "INP_BEHAVIOR_SEARCH"}},
    {{C::eBehaviorTypes, "BEHAVIOR_ALTCOM"}, {C::eInputs, "INP_BEHAVIOR_ALTCOM"}},
    {{C::eBehaviorTypes, "BEHAVIOR_DISTRACTED"}, {C::eInputs, "INP_BEHAVIOR_DISTRACTED"}},
    {{C::eBehaviorTypes, "BEHAVIOR_TETHER"}, {C::eInputs, "INP_BEHAVIOR_TETHER"}},
};

// Reported when there is nothing to measure. It is huge rather than negative, so a script test
// such as "closer than 10" fails for a missing object.
constexpr float scNoDistance = 1.0e20f;

float distance(const ClScriptObj* a, const ClScriptObj* b)
{
    return a && b ? (a->mLocation.mPosition - b->mLocation.mPosition).magnitude3d() : scNoDistance;
}

// Each call takes the next script argument, so callers must make their calls in the script's
// argument order. The result is null if no object was passed.
ClScriptObj* scriptObjectParam()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    return object;
}

// The type is checked before the downcast because targets are handed out as ClAttributeObj, which
// need not be script objects. Null passes through as null.
ClScriptObj* asScriptObject(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClScriptObj::msRTTI) ? static_cast<ClScriptObj*>(object) : nullptr;
}

// The parameter type converts every derived pointer to ClScriptObj* before an overload of
// returnValue is chosen.
void returnObject(ClScriptObj* object)
{
    ClScript::returnValue(object);
}
} // namespace

ClAiScriptObj::ClAiScriptObj()
    : mpOwner(nullptr), mBehavior(0), mScriptPos(0.0f, 0.0f, 0.0f), mCloseScriptPosDist(0.0f), mFarScriptPosDist(0.0f)
{
    // Set in the body, after the base constructor has run, so the object ends up with this class's
    // type record and isKindOf recognizes it.
    mpRTTI = &msRTTI;
}

// Null covers both a missing owner and an owner without an AI, so callers need one test. A
// non-null result also proves that mpOwner is set, which callers rely on when they use mpOwner
// unchecked afterwards.
ClAIObj* ClAiScriptObj::ownerAI() const
{
    return mpOwner ? mpOwner->mpAI : nullptr;
}

void ClAiScriptObj::tick(float dT)
{
    // The script goes first: a behavior or position that its handler sets before returning is
    // already used by the steps below in this same tick.
    handleAiEvent("OnAiTick", dT);
    // Fetched after the event, since the handler may have called sauAttach and changed the owner.
    ClAIObj* ai = ownerAI();
    if (!ai)
    {
        return;
    }
    // The inputs are raised again on every tick until the AI's current behavior equals the
    // requested one, so a request that is not taken up at once is repeated rather than lost.
    if (mBehavior != ai->getCurBehaviorType())
    {
        for (ClBehaviorRequest& request : saRequests)
        {
            // isHeld is tested before get so that a name without a held id is passed over instead
            // of being compared.
            if (request.mBehavior.isHeld() && request.mBehavior.get() == mBehavior)
            {
                mpOwner->setInput(sNewBehavior.get());
                mpOwner->setInput(request.mInput.get());
                break;
            }
        }
    }
    // This runs whether or not a behavior change is pending, and it uses the position and
    // distances last stored by sauSetScriptPos, all zero until then.
    ClAIObj::setRingInputs(mpOwner, mScriptPos, mCloseScriptPosDist, sCloseScriptPos.get(), mFarScriptPosDist,
                           sFarScriptPos.get());
}

namespace
{
// An attack objective counts the attacks its character makes.
void countAttack(ClAIObj* ai, const char* event)
{
    // The null test on event must precede strcmp, which cannot take null. The match is exact, so
    // "OnAiDoAttackEnd" would not count.
    if (ai && ai->mpObjective && ai->mpObjective->mType == ClObjectiveObj::OBJECTIVE_ATTACK && event &&
        std::strcmp(event, "OnAiDoAttack") == 0)
    {
        ++ai->mObjectiveCounter;
    }
}
} // namespace

void ClAiScriptObj::handleAiEvent(const char* event)
{
    // Counted before the script hears of the event, so a handler sees the counter with this attack
    // included. It also counts when there is no script object to notify.
    countAttack(ownerAI(), event);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, event);
    }
}

void ClAiScriptObj::handleAiEvent(const char* event, float fParam)
{
    countAttack(ownerAI(), event);
    if (mpObjHeader)
    {
        // The 1 is the number of parameters that follow and has to change with them; the overload
        // with a vector passes 2.
        ClScript::handleEvent(mpObjHeader, event, 1, ClScriptParam(fParam));
    }
}

void ClAiScriptObj::handleAiEvent(const char* event, const ClVector3d& vParam, float fParam)
{
    countAttack(ownerAI(), event);
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, event, 2, ClScriptParam(vParam), ClScriptParam(fParam));
    }
}

void ClAiScriptObj::sauAttach()
{
    ClScriptObj* object = scriptObjectParam();
    // The old owner is dropped before the new object is looked at, so passing null or something
    // other than a character leaves this object without an owner.
    mpOwner = nullptr;
    if (object && object->isKindOf(&ClCharacterObj::msRTTI))
    {
        mpOwner = static_cast<ClCharacterObj*>(object);
        // The link back is made only if the character has its AI by now; an AI created later is
        // not linked by this call.
        if (mpOwner->mpAI)
        {
            mpOwner->mpAI->mpScriptObj = this;
        }
    }
}

void ClAiScriptObj::sauSpriteFlyAway()
{
    ClScriptObj* const object = scriptObjectParam();
    float boost = 0.0f, seconds = 0.0f;
    // All arguments are read before the type test, in the order object, boost, seconds. An object
    // that is not a sprite is then ignored.
    ClScript::getParam(boost);
    ClScript::getParam(seconds);
    if (object && object->isKindOf(&ClSpriteObj::msRTTI))
    {
        static_cast<ClSpriteObj*>(object)->flyAway(boost, seconds);
    }
}

void ClAiScriptObj::sauGetBehavior()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai ? ai->getCurBehaviorType() : 0);
}

void ClAiScriptObj::sauSetBehavior()
{
    // Stored without a check and with no immediate effect on the AI; tick compares it with the
    // current behavior and raises the inputs.
    ClScript::getParam(mBehavior);
}

void ClAiScriptObj::sauGetNearestPossibleThreat()
{
    ClAttributeObj* threat =
        mpOwner && mpOwner->mpTargeting ? mpOwner->mpTargeting->getNearestPossibleThreat() : nullptr;
    returnObject(asScriptObject(threat));
}

void ClAiScriptObj::sauCalcDistanceBetweenBoundingVolumes()
{
    ClScriptObj* a = scriptObjectParam();
    ClScriptObj* b = scriptObjectParam();
    // The bounding volumes' separation joins with movement collision; until
    // then the location points stand in.
    ClScript::returnValue(distance(a, b));
}

void ClAiScriptObj::sauCalcDistanceBetweenLocationPoints()
{
    ClScriptObj* a = scriptObjectParam();
    ClScriptObj* b = scriptObjectParam();
    ClScript::returnValue(distance(a, b));
}

void ClAiScriptObj::sauGetVisionRange()
{
    ClScript::returnValue(0.0f);
}

void ClAiScriptObj::sauGetObjective()
{
    const ClAIObj* ai = ownerAI();
    returnObject(ai ? ai->mpObjective : nullptr);
}

void ClAiScriptObj::sauGetTether()
{
    const ClAIObj* ai = ownerAI();
    // The AI holds its tether as a pointer to const, while returnObject takes a plain pointer. The
    // cast only bridges that difference; nothing is written through it here.
    returnObject(ai ? const_cast<ClScriptObj*>(ai->mpTetherObj) : nullptr);
}

void ClAiScriptObj::sauGetCloseTetherDist()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai ? ai->mCloseTetherDist : 0.0f);
}

void ClAiScriptObj::sauGetFarTetherDist()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai ? ai->mFarTetherDist : 0.0f);
}

void ClAiScriptObj::sauGetHealth()
{
    ClScript::returnValue(0.0f);
}

void ClAiScriptObj::sauGetDistanceToNearestHealth()
{
    ClScript::returnValue(FLT_MAX);
}

void ClAiScriptObj::sauHasObjective()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai && ai->mpObjective);
}

void ClAiScriptObj::sauIsTethered()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai && ai->mpTetherObj);
}

void ClAiScriptObj::sauIsAlerted()
{
    // A flag in either the new or the old set counts, so a character whose alert has already moved
    // to the old set still reads as alerted.
    ClScript::returnValue(mpOwner && ((mpOwner->mNewOneShotScriptFlags | mpOwner->mOldOneShotScriptFlags) &
                                      ClCharacterObj::scAlertedFlag) != 0);
}

void ClAiScriptObj::sauGetDistanceToCoverLocation()
{
    ClScript::returnValue(FLT_MAX);
}

void ClAiScriptObj::sauIsGroupMember()
{
    const ClAIObj* ai = ownerAI();
    ClScript::returnValue(ai && ai->mpGroupScriptObj);
}

void ClAiScriptObj::sauIgnoreMaxAttackers()
{
    bool ignore = false;
    // Read even without an owner; ignore stays false if no value is delivered.
    ClScript::getParam(ignore);
    if (mpOwner)
    {
        mpOwner->mIgnoreMaxAttackers = ignore;
    }
}

void ClAiScriptObj::sauSetScriptPos()
{
    // The script must pass position, close distance, far distance in that order. Swapping the last
    // two reads would exchange the two rings that tick tests.
    ClScript::getParam(mScriptPos);
    ClScript::getParam(mCloseScriptPosDist);
    ClScript::getParam(mFarScriptPosDist);
}

void ClAiScriptObj::sauGetExtremeFollowRange()
{
    ClScript::returnValue(0.0f);
}

void ClAiScriptObj::sauSetTargetingType()
{
    int type = 0;
    ClScript::getParam(type);
    // Both ends are included: -1 and 7 are accepted, while -2 and 8 are reported and leave the
    // present type unchanged.
    if (type < scMinTargetingType || type > scMaxTargetingType)
    {
        ClDevConsole::printf("ClAiScriptObj: {rERROR}: targeting type %d is not one of -1 to 7; refused\n", type);
        return;
    }
    // ownerAI being non-null guarantees mpOwner, so only the targeting object still needs its own
    // test.
    if (ownerAI() && mpOwner->mpTargeting)
    {
        mpOwner->mpTargeting->setTargetingType(type);
    }
}

void ClAiScriptObj::sauGetTargetingType()
{
    // Without an AI or a targeting object the answer is -1, the same value as TARGETING_NONE.
    ClScript::returnValue(ownerAI() && mpOwner->mpTargeting ? mpOwner->mpTargeting->getTargetingType()
                                                            : scMinTargetingType);
}

void ClAiScriptObj::sauGiveAiHint()
{
}

void ClAiScriptObj::sauGetTarget()
{
    returnObject(asScriptObject(mpOwner ? mpOwner->getTarget() : nullptr));
}

void ClAiScriptObj::sauReact()
{
    int reaction = 0;
    ClScript::getParam(reaction);
}

void ClAiScriptObj::sauIsOnFire()
{
    ClScript::returnValue(false);
}

// Walks the whole list of dead characters and keeps the closest so far. The comparison is strict,
// so on a tie the earlier one stays: distances 9, 4, 4 return the second character. An empty list
// or a missing owner returns null.
void ClAiScriptObj::sauGetNearestCorpse()
{
    ClCharacterObj* nearest = nullptr;
    if (mpOwner)
    {
        float best = FLT_MAX;
        for (ClCharacterObj* dead = ClCharacterManager::getFirstDeadCharacter(); dead; dead = dead->mpNextDeadCharacter)
        {
            // Straight-line distance including height, so a corpse on the floor below is not
            // treated as adjacent.
            const float d = (dead->mLocation.mPosition - mpOwner->mLocation.mPosition).magnitude3d();
            if (d < best)
            {
                best = d;
                nearest = dead;
            }
        }
    }
    returnObject(nearest);
}

void ClAiScriptObj::sauSendAreaEvent()
{
    float radius = 0.0f, height = 0.0f;
    const char* event = nullptr;
    ClScript::getParam(radius);
    ClScript::getParam(height);
    ClScript::getParam(event);
    // event remains null if the script passes no name, and then nothing is sent. The owner is the
    // character the event is sent for.
    if (mpOwner && event)
    {
        ClAI::sendAiEvent(mpOwner, radius, height, event, false, nullptr, false);
    }
}

void ClAiScriptObj::sauGetBestFleeLocation()
{
    float range = 0.0f;
    ClScript::getParam(range);
    // The range is read first in any case; without an owner there is no search and the script
    // receives null.
    returnObject(mpOwner ? ClFleeManager::findBestFleeObj(mpOwner, range) : nullptr);
}

void ClAiScriptObj::sauIsAirborne()
{
    // Strictly above zero, so a time of exactly 0 means on the ground.
    ClScript::returnValue(mpOwner && mpOwner->mTimeInAir > 0.0f);
}

void ClAiScriptObj::registerScriptMethods()
{
    using A = ClAiScriptObj;
    // The strings are the names bound for scripts, so renaming one breaks the scripts that call
    // it. The table is static and outlives this call.
    static const ClScriptMethodEntry<A> scaMethods[] = {
        {"sauAttach", &A::sauAttach},
        {"sauSpriteFlyAway", &A::sauSpriteFlyAway},
        {"sauGetBehavior", &A::sauGetBehavior},
        {"sauSetBehavior", &A::sauSetBehavior},
        {"sauGetNearestPossibleThreat", &A::sauGetNearestPossibleThreat},
        {"sauCalcDistanceBetweenBoundingVolumes", &A::sauCalcDistanceBetweenBoundingVolumes},
        {"sauCalcDistanceBetweenLocationPoints", &A::sauCalcDistanceBetweenLocationPoints},
        {"sauGetVisionRange", &A::sauGetVisionRange},
        {"sauGetObjective", &A::sauGetObjective},
        {"sauGetTether", &A::sauGetTether},
        {"sauGetCloseTetherDist", &A::sauGetCloseTetherDist},
        {"sauGetFarTetherDist", &A::sauGetFarTetherDist},
        {"sauGetHealth", &A::sauGetHealth},
        {"sauGetDistanceToNearestHealth", &A::sauGetDistanceToNearestHealth},
        {"sauHasObjective", &A::sauHasObjective},
        {"sauIsTethered", &A::sauIsTethered},
        {"sauIsAlerted", &A::sauIsAlerted},
        {"sauGetDistanceToCoverLocation", &A::sauGetDistanceToCoverLocation},
        {"sauIsGroupMember", &A::sauIsGroupMember},
        {"sauIgnoreMaxAttackers", &A::sauIgnoreMaxAttackers},
        {"sauSetScriptPos", &A::sauSetScriptPos},
        {"sauGetExtremeFollowRange", &A::sauGetExtremeFollowRange},
        {"sauSetTargetingType", &A::sauSetTargetingType},
        {"sauGetTargetingType", &A::sauGetTargetingType},
        {"sauGiveAiHint", &A::sauGiveAiHint},
        {"sauGetTarget", &A::sauGetTarget},
        {"sauReact", &A::sauReact},
        {"sauIsOnFire", &A::sauIsOnFire},
        {"sauGetNearestCorpse", &A::sauGetNearestCorpse},
        {"sauSendAreaEvent", &A::sauSendAreaEvent},
        {"sauGetBestFleeLocation", &A::sauGetBestFleeLocation},
        {"sauIsAirborne", &A::sauIsAirborne},
    };
    // Adding or removing a row stops the build until this number is changed to match.
    static_assert(sizeof(scaMethods) / sizeof(scaMethods[0]) == 32);
    QzBindScriptMethods("ClAiScriptObj", scaMethods);
}
