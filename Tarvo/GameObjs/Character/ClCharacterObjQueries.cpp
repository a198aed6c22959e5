// Small questions the actions, combat and scripts ask a character.
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"

namespace
{
constexpr float scPi = 3.14159265f;
constexpr float scTwoPi = 6.28318531f;
constexpr float scCameraCutMagThreshold = 0.3f;
constexpr float scCameraCutHeadingThreshold = 0.5f; // radians
constexpr float scPushSpeed = 1.0f;

ClAiConstantId sInpPushed(ClAiConstants::eInputs, "INP_PUSHED");
ClAiConstantId sInpPushedForward(ClAiConstants::eInputs, "INP_PUSHED_FORWARD");
ClAiConstantId sInpPushedBackward(ClAiConstants::eInputs, "INP_PUSHED_BACKWARD");
ClAiConstantId sMoodRestoreLast(ClAiConstants::eMoods, "MOOD_RESTORE_LAST");

// One wrap each way.
float wrap(float heading)
{
    if (heading >= scPi)
    {
        heading -= scTwoPi;
    }
    else if (heading <= -scPi)
    {
        heading += scTwoPi;
    }
    return heading;
}

bool isDynamicCharacter(const ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) &&
           static_cast<const ClCharacterObj*>(object)->mIsDynamic;
}

// A stored dynamic character the manager no longer holds is forgotten.
ClAttributeObj* stillHeld(ClAttributeObj*& object, bool& dynamic)
{
    if (object && dynamic && !ClCharacterManager::isValidCharacter(static_cast<const ClCharacterObj*>(object)))
    {
        object = nullptr;
        dynamic = false;
    }
    return object;
}
} // namespace

bool ClCharacterObj::isInView(const ClVector3d& point, float otherRotZ, float range, float height, float fov) const
{
    const ClVector3d d = mLocation.mPosition - point;
    if (d.x * d.x + d.y * d.y >= range * range || std::fabs(d.z) >= height)
    {
        return false;
    }
    if (fov >= scTwoPi)
    {
        return true;
    }
    float angle = std::atan2(d.x, -d.y) - otherRotZ;
    // Into [-pi, pi).
    angle = std::fmod(angle + scPi, scTwoPi);
    if (angle < 0.0f)
    {
        angle += scTwoPi;
    }
    angle -= scPi;
    return std::fabs(angle) < fov * 0.5f;
}

void ClCharacterObj::wasPushed(ClAttributeObj* pPusher, const ClVector3d& vDelta, float deltaSec)
{
    if (deltaSec <= 0.0f || (vDelta.x == 0.0f && vDelta.y == 0.0f && vDelta.z == 0.0f))
    {
        return;
    }
    if (vDelta.magnitude3d() / deltaSec < scPushSpeed)
    {
        return;
    }
    setInput(sInpPushed.get());
    const ClVector3d forward = mLocation.mMatrix.getRow1() * -1.0f;
    setInput(dotProduct3d(forward, vDelta) > 0.0f ? sInpPushedForward.get() : sInpPushedBackward.get());
    mPusherIsDynamicCharacter = isDynamicCharacter(pPusher);
    mpPusher = pPusher;
}

ClAttributeObj* ClCharacterObj::getPusher()
{
    return stillHeld(mpPusher, mPusherIsDynamicCharacter);
}

void ClCharacterObj::setOverridenTargetObj(ClAttributeObj* object)
{
    mpOverridenTargetObj = object;
    mbOverridenTargetIsDynamicChar = isDynamicCharacter(object);
}

void ClCharacterObj::suspendTargeting()
{
    if (mpTargeting)
    {
        mpTargeting->suspend();
    }
    setOverridenTargetObj(nullptr);
}

void ClCharacterObj::resumeTargeting()
{
    if (mpTargeting)
    {
        mpTargeting->resume();
    }
    setOverridenTargetObj(nullptr);
}

void ClCharacterObj::setObjective(ClObjectiveObj* objective)
{
    if (mpAI)
    {
        mpAI->setObjective(objective);
    }
}

// The list belongs to the attribute the targetable manager holds for the
// character: none while it is inactive.
bool ClCharacterObj::addToTargetMeList(ClAttributeObj* attacker)
{
    auto* const targetable = static_cast<ClTargetableAttrib*>(findAttribute(eAttribTargetable));
    return targetable && targetable->mTargetMeList.addToTargetMeList(attacker);
}

bool ClCharacterObj::removeFromTargetMeList(ClAttributeObj* attacker)
{
    auto* const targetable = static_cast<ClTargetableAttrib*>(findAttribute(eAttribTargetable));
    return targetable && targetable->mTargetMeList.removeFromTargetMeList(attacker);
}

void ClCharacterObj::setEncounterTarget(ClAttributeObj* object)
{
    mbEncounterTargetIsDynamicChar = isDynamicCharacter(object);
    mpEncounterTarget = object;
}

ClAttributeObj* ClCharacterObj::getEncounterTarget()
{
    ClAttributeObj* const target = stillHeld(mpEncounterTarget, mbEncounterTargetIsDynamicChar);
    // A boss does not keep a knocked-down character as its target.
    if (target && mpEnemyRecord && mpEnemyRecord->mBoss && target->isKindOf(&ClCharacterObj::msRTTI) &&
        static_cast<const ClCharacterObj*>(target)->mOnGround)
    {
        return nullptr;
    }
    return target;
}

ClAttributeObj* ClCharacterObj::getOverridenTargetObj()
{
    return stillHeld(mpOverridenTargetObj, mbOverridenTargetIsDynamicChar);
}

float ClCharacterObj::getGoalDirection(float x, float y, float inputMag)
{
    const float inputHeading = wrap(std::atan2(-x, y));
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (std::fabs(inputMag - mSavedInputMag) > scCameraCutMagThreshold ||
        std::fabs(inputHeading - mSavedInputHeading) > scCameraCutHeadingThreshold)
    {
        mbUseSavedCamHeading = false;
    }
    else if (camera && camera->mbStackChanged)
    {
        mbUseSavedCamHeading = true;
    }
    if (!mbUseSavedCamHeading)
    {
        ClMatrix view;
        view.loadIdentity();
        if (camera)
        {
            view = camera->mCamera.mWorldToViewMatrix;
        }
        mSavedCamHeading = wrap(std::atan2(-view._21, -view._22));
        mSavedInputHeading = inputHeading;
        mSavedInputMag = inputMag;
    }
    return wrap(inputHeading + mSavedCamHeading);
}

ClScriptObj* ClCharacterObj::getNearestCharacter(const ClVector3d& pos, float radius, bool faction0, bool faction1,
                                                 bool others, bool bExcludeSprites, const ClScriptObj* exclude)
{
    const uint32_t mask = (faction0 ? 1u : 0u) | (faction1 ? 2u : 0u) | (others ? 4u : 0u);
    return QzFindNearestTargetable(pos, radius, mask, [&](const ClScriptObj* object, const ClVector3d&) {
        return object != exclude && !(bExcludeSprites && object->isKindOf(&ClCapturableObj::msRTTI));
    });
}

bool ClCharacterObj::getBlockPoseInfo(bool flag, int* pose, float* time) const
{
    constexpr int scLevels = 5;
    int outPose = 0;
    float outTime = 0.0f;
    bool past = false;
    if (mBlockLevel != 0 && mpEnemyRecord)
    {
        const ClEnemyRecord& record = *mpEnemyRecord;
        int level = 0;
        while (level < scLevels && mBlockLevel > record.mBlockLevelMax[level])
        {
            ++level;
        }
        if (level < scLevels)
        {
            outPose = level + 1;
            outTime = flag ? 0.0f : record.mBlockTimeMin[level];
        }
        else
        {
            int top = 0;
            for (int i = 0; i < scLevels; ++i)
            {
                top = record.mBlockLevelMax[i] > 0 ? i + 1 : top;
            }
            outPose = top + (flag ? 1 : 0);
            outTime = flag || top == 0 ? 0.0f : record.mBlockTimeMin[top - 1];
            past = true;
        }
    }
    if (pose)
    {
        *pose = outPose;
    }
    if (time)
    {
        *time = outTime;
    }
    return past;
}

void ClCharacterObj::setMoodModifier(int moodModifier)
{
    ClRuvoActor* const actor = getRuvoActor();
    if (!actor)
    {
        return;
    }
    if (sMoodRestoreLast.isHeld() && moodModifier == sMoodRestoreLast.get())
    {
        actor->popMood();
    }
    else
    {
        actor->pushMood(static_cast<unsigned int>(moodModifier - 1));
    }
}

int ClCharacterObj::getMoodModifier() const
{
    const ClRuvoActor* const actor = getRuvoActor();
    return actor ? static_cast<int>(actor->getMoodIndex()) : 0;
}
