/*
 * Adds a metered scurry, wall runs and wire jumps to the player character, mostly by setting
 * inputs for the state machines. Each action tick runs the base tick, then updateScurry, then
 * updateScurryCamera, which reads the input updateScurry sets and so has to come after it.
 * checkForLadder and checkForJump widen the base checks with probes for walls and wires; a wall
 * counts only while scurrying. The scurry camera is a single static stack, taken off the game
 * camera on possession and on being struck.
 */
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/ClJackSwingObj.h"
#include "Tarvo/GameObjs/ClLadderObj.h"

const ClRTTI ClNettlewispObj::msRTTI = {"ClNettlewispObj", &ClPlayerObj::msRTTI};

namespace
{
ClAiConstantId sInpScurryAttempt(ClAiConstants::eInputs, "INP_SCURRY_ATTEMPT");
ClAiConstantId sInpScurry(ClAiConstants::eInputs, "INP_SCURRY");
ClAiConstantId sInpScurryUp(ClAiConstants::eInputs, "INP_SCURRY_UP");
ClAiConstantId sInpScurryUpEnd(ClAiConstants::eInputs, "INP_SCURRY_UP_END");
ClAiConstantId sInpCameraBehindPlayer(ClAiConstants::eInputs, "INP_CAMERA_BEHIND_PLAYER");
ClAiConstantId sInpTargetingJackSwing(ClAiConstants::eInputs, "INP_TARGETING_JACK_SWING");
ClAiConstantId sInpJump(ClAiConstants::eInputs, "INP_JUMP");
ClAiConstantId sInpNettleWallAvailable(ClAiConstants::eInputs, "INP_NETTLE_WALL_AVAILABLE");
ClAiConstantId sInpNettleWallKnockdown(ClAiConstants::eInputs, "INP_NETTLE_WALL_KNOCKDOWN");
ClAiConstantId sInpHWireAvailable(ClAiConstants::eInputs, "INP_H_WIRE_AVAILABLE");
ClAiConstantId sBehaviorNettleWall(ClAiConstants::eBehaviorTypes, "BEHAVIOR_NETTLE_WALL");
ClAiConstantId sVlScurryStart(ClAiConstants::eVoiceLogicLines, "VL_SCURRY_START");
ClAiConstantId sVlScurryEmpty(ClAiConstants::eVoiceLogicLines, "VL_SCURRY_EMPTY");
ClAiConstantId sVlScurryEnd(ClAiConstants::eVoiceLogicLines, "VL_SCURRY_END");

bool held(ClAiConstantId& id, int value)
{
    // An id that is not held matches no value; get is asked only once isHeld is true.
    return id.isHeld() && id.get() == value;
}

constexpr const char* scScurryCameraRow = "Scurry Cam";
} // namespace

ClNettlewispObj::ClNettlewispObj()
{
    // ClPlayerObj's constructor has already stored its own type here; this later write leaves the
    // object marked as the derived class.
    mpRTTI = &msRTTI;
    mHasRangedWeapon = true;
    getScurryCamera().mpPrevStack = nullptr;
}

ClCamComponentStack& ClNettlewispObj::getScurryCamera()
{
    // A function static is built on the first call, so a constructor can use the stack without
    // depending on the order in which globals are built.
    static ClCamComponentStack sScurryCamera;
    return sScurryCamera;
}

void ClNettlewispObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClPlayerObj::activate();
    // Without the row the shared stack keeps whatever it was last built from.
    if (const ClCameraRecord* record = ClCameraDB::instance().getRecordByName(scScurryCameraRow))
    {
        getScurryCamera().buildFromRecord(record);
    }
}

void ClNettlewispObj::deactivate()
{
    if (isActive())
    {
        ClPlayerObj::deactivate();
    }
}

void ClNettlewispObj::possess(bool pureRudiCharacter)
{
    ClPlayerObj::possess(pureRudiCharacter);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->popComponentStack(&getScurryCamera(), false);
    }
}

ClCharacterObj::STRUCK_RESULT ClNettlewispObj::struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement,
                                                      int damage, const ClAttackRecord* pAttackRecord, int attackMask,
                                                      int metaAttackMask, bool posAndDirValid,
                                                      const ClVector3d& struckPos, const ClVector3d& struckDir)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        // Popped before the base class judges the hit, so a hit that the base refuses also ends
        // the scurry view.
        camera->popComponentStack(&getScurryCamera(), false);
    }
    return ClPlayerObj::struck(pAttacker, pImplement, damage, pAttackRecord, attackMask, metaAttackMask, posAndDirValid,
                               struckPos, struckDir);
}

void ClNettlewispObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClNettlewispObj> scaMethods[] = {
        {"sauCharacterInit", &ClNettlewispObj::sauCharacterInit},
        {"sauSetPlayerType", &ClNettlewispObj::sauSetPlayerType},
        {"sauAddHeldProjectile", &ClNettlewispObj::sauAddHeldProjectile},
        {"sauSetPosition", &ClNettlewispObj::sauSetPosition},
        {"sauSetRotation", &ClNettlewispObj::sauSetRotation},
        {"sauSetWeapon", &ClNettlewispObj::sauSetWeapon},
        {"sauSetSector", &ClNettlewispObj::sauSetSector},
        {"sauTeleported", &ClNettlewispObj::sauTeleported},
        {"sauInitializeSimulation", &ClNettlewispObj::sauInitializeSimulation},
        {"sauSetScurryParams", &ClNettlewispObj::sauSetScurryParams},
        {"sauAddWeaponToInventory", &ClNettlewispObj::sauAddWeaponToInventory},
    };
    QzBindScriptMethods("ClNettlewispObj", scaMethods);
}

void ClNettlewispObj::sauSetScurryParams()
{
    ClScript::getParam(mScurryMax);
    ClScript::getParam(mScurryRechargeRateStanding);
    ClScript::getParam(mScurryRechargeRateMoving);
    ClScript::getParam(mScurryBurnRate);
    ClScript::getParam(mScurryActivationThreshold);
    // The reads above must keep the script's parameter order. Each script call also refills the
    // meter: a maximum of 10 leaves the power at 10.
    mScurryPower = mScurryMax;
}

void ClNettlewispObj::sauSetPlayerType()
{
    static const SYMBOL scCharacterKey = QzMakeSymbol("/Player/Character");
    // The base call can write this character's number to the key through setPlayerType, so the
    // value is read first and put back afterwards: a stored 2 is 2 again at the end.
    const int kept = QzStore::readInt(scCharacterKey);
    ClPlayerObj::sauSetPlayerType();
    QzStore::writeInt(scCharacterKey, kept);
}

// Replaces the base load entirely, so no stored health is read and no stored weapons are given.
// ClPlayerObj's activate and sauSetPlayerType reach it through the virtual call.
void ClNettlewispObj::loadState()
{
    mCharacterStats.mHP = scHitPoints;
    mCharacterStats.mMaxHP = scHitPoints;
    mbUsedCombatCheat = false;
}

void ClNettlewispObj::tickAction(float deltaSec)
{
    ClPlayerObj::tickAction(deltaSec);
    updateScurry(deltaSec);
    // The machines aim at a swing point rather than at the target while one is targeted.
    if (ClJackSwingObj::getTargetedCount() > 0 && sInpTargetingJackSwing.isHeld())
    {
        setInput(sInpTargetingJackSwing.get());
    }
    updateScurryCamera();
}

void ClNettlewispObj::updateScurryCamera()
{
    ClGameCamera* const camera = ClCameraMgr::getGameCamera();
    if (!camera)
    {
        return;
    }
    ClCamComponentStack& stack = getScurryCamera();
    const auto set = [this](ClAiConstantId& id) { return id.isHeld() && isInputSet(id.get()); };
    if (set(sInpScurryUp))
    {
        // Pushed once: while the stack is already in place, a repeated scurry-up input does not
        // restart the blend.
        if (camera->getComponentStack() != &stack)
        {
            if (sInpCameraBehindPlayer.isHeld())
            {
                setInput(sInpCameraBehindPlayer.get());
            }
            stack.setCameraSubjectOnComponents(this);
            // The push shows the stack's first frame: it blends in from the view before.
            stack.doLerpFirstFrame();
            camera->pushComponentStack(&stack);
        }
    }
    else if (set(sInpScurryUpEnd) || ClRudi::isPlaying() || !set(sInpScurry))
    {
        camera->popComponentStack(&stack, false);
    }
}

void ClNettlewispObj::updateScurry(float deltaSec)
{
    const bool attempting = sInpScurryAttempt.isHeld() && isInputSet(sInpScurryAttempt.get());
    if (!mbScurrying)
    {
        if (attempting && mbRunning)
        {
            // Reaching the threshold exactly is enough: with a threshold of 2, a power of 1.5
            // gives only the empty line and a power of 2 starts the scurry.
            if (mScurryPower >= mScurryActivationThreshold)
            {
                mbScurrying = true;
                if (sVlScurryStart.isHeld())
                {
                    ClVoiceLogic::say(this, sVlScurryStart.get());
                }
            }
            else if (sVlScurryEmpty.isHeld())
            {
                ClVoiceLogic::say(this, sVlScurryEmpty.get());
            }
        }
    }
    else
    {
        // Said only when the meter has run out; a scurry that ends because the input was let go or
        // the run stopped passes without this line.
        if (mScurryPower <= 0.0f && sVlScurryEnd.isHeld())
        {
            ClVoiceLogic::say(this, sVlScurryEnd.get());
        }
        // Not running ends a scurry except during the nettle wall behaviour, which keeps it alive.
        if (!attempting || mScurryPower <= 0.0f || (!mbRunning && !held(sBehaviorNettleWall, getCurBehaviorType())))
        {
            mbScurrying = false;
        }
    }
    // A separate test after both branches, so the tick that starts a scurry already sets the input
    // and the tick that ends one does not.
    if (mbScurrying && sInpScurry.isHeld())
    {
        setInput(sInpScurry.get());
    }
    // The upper bound is kept at 0 or more because std::clamp is undefined when the high bound is
    // below the low one; a negative maximum gives a meter of 0.
    mScurryPower = std::clamp(mScurryPower, 0.0f, std::max(mScurryMax, 0.0f));
    // Counts unbroken running within a scurry: three ticks of 0.05 give 0.15, and one tick without
    // running puts it back to 0. checkForNettleWall takes it as the run-up.
    mScurryRunTime = mbScurrying && mbRunning ? mScurryRunTime + deltaSec : 0.0f;
}

bool ClNettlewispObj::checkForNettleWall()
{
    if (!mbScurrying)
    {
        return false;
    }
    ClLadderObj* const wall = probeAhead(scNettleWallMask, 0.25f);
    if (!wall)
    {
        return false;
    }
    const float wallHeading =
        ClMathUtil::computeHeading(ClVector3d(0.0f, 0.0f, 0.0f), wall->mLocation.mMatrix.getRow2() * -1.0f);
    float off = mLocation.getRotation().z - wallHeading;
    ClActionUtils::clampHeading(off);
    // The limit is a quarter of pi in radians, so the character may be turned up to 45 degrees to
    // either side of the wall's heading.
    if (std::fabs(off) > scWallAngle)
    {
        return false;
    }
    // Only a run-up of at least 0.2 seconds stores the wall for the climb; after 0.1 the knockdown
    // input is set instead. Both count as a wall found.
    if (mScurryRunTime >= scWallRunUpTime)
    {
        if (sInpNettleWallAvailable.isHeld())
        {
            setInput(sInpNettleWallAvailable.get());
        }
        mpLadderObj = wall;
    }
    else if (sInpNettleWallKnockdown.isHeld())
    {
        setInput(sInpNettleWallKnockdown.get());
    }
    return true;
}

bool ClNettlewispObj::checkForHorizontalWire()
{
    if (!mpEnemyRecord)
    {
        return false;
    }
    ClCollisionIntersectionArg arg{};
    arg.setSegment(mLocation.mPosition, mLocation.mPosition + ClVector3d(0.0f, 0.0f, scWireReach));
    // The probe reaches 8 units straight up, with twice the movement radius so that a wire a
    // little to the side is still met: a radius of 0.5 probes with 1.
    arg.mRadius = 2.0f * mpEnemyRecord->mMovementCollisionRadiusXY;
    arg.mpSelfCollObj = mpCollisionAttrib;
    arg.mObjectInclusionMask = scHorizontalWireMask;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 0;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    ClCollisionManager::smManager.isSphereIntersectionObject(arg);
    // The count is tested before the first entry is read, and the kind before the cast below. Only
    // the first object met is looked at.
    if (!arg.mIsCollision || arg.mCollObjCount <= 0 || !arg.mapCollObj[0] || !arg.mapCollObj[0]->mpOwner ||
        !arg.mapCollObj[0]->mpOwner->isKindOf(&ClLadderObj::msRTTI))
    {
        return false;
    }
    mpHorizontalWireObj = static_cast<ClLadderObj*>(arg.mapCollObj[0]->mpOwner);
    if (sInpHWireAvailable.isHeld())
    {
        setInput(sInpHWireAvailable.get());
    }
    return true;
}

bool ClNettlewispObj::checkForJump(bool walking)
{
    // The base gets false whatever walking is; the rule for walking is applied below, after the
    // wire probe.
    if (!ClPlayerObj::checkForJump(false))
    {
        return false;
    }
    // The probe stands on the left of the test so that it also runs when not walking, and can then
    // store the wire and set its input.
    if (checkForHorizontalWire() || !walking)
    {
        return true;
    }
    if (sInpJump.isHeld())
    {
        // The base check may have set the jump input; a walk with no wire above takes it back.
        clearInput(sInpJump.get());
    }
    return false;
}

bool ClNettlewispObj::checkForLadder()
{
    const bool ladder = ClPlayerObj::checkForLadder();
    // Both checks run before the results are joined, since each sets inputs of its own. If both
    // succeed and the run-up was long enough, mpLadderObj ends up as the wall, because that check
    // comes second.
    const bool wall = checkForNettleWall();
    return ladder || wall;
}
