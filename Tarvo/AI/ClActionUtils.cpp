/*
 * Computes goal headings, the aiming pitch and small velocity, mask and aim-point values for the
 * character actions. The heading functions return a goal and leave the character's rotation alone.
 * What two of them do write is mWalkableHeading, the heading relative to the object the character
 * stands on, which updateHeading reads back on a later call without turning.
 * updateTargetingModeHeading also turns the camera component and the spine, and
 * getDirectionalVelocity supplies the root motion that collideCharacter moves by.
 */
#include "Tarvo/AI/ClActionUtils.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

int ClActionUtils::siZooAnimDirection = 0;

float ClActionUtils::calcHeading(float x, float y)
{
    return ClActionStateCode::calcHeading(x, y);
}

void ClActionUtils::clampHeading(float& heading)
{
    ClActionStateCode::clampHeading(heading);
}

// While turning, the goal is stored as an offset from the walkable object, so later calls without
// turning follow that object's rotation. With heading 1.0, change 0.2 and the object at 0.5, the
// offset is 0.7; once the object has turned to 0.6 the goal is 1.3. Without turning, the heading
// argument is not used, and with no walkable object the goal is the present rotation.
float ClActionUtils::updateHeading(ClCharacterObj* character, bool turning, float heading, float change)
{
    float goal = character->mLocation.getRotation().z;
    const ClAttributeObj* walkable = character->mpWalkableObject;
    if (turning)
    {
        goal = heading + change;
        clampHeading(goal);
        if (walkable)
        {
            character->mWalkableHeading = goal - walkable->mLocation.getRotation().z;
        }
    }
    else if (walkable)
    {
        goal = character->mWalkableHeading + walkable->mLocation.getRotation().z;
        clampHeading(goal);
    }
    return goal;
}

float ClActionUtils::updateTargetingModeHeading(ClCharacterObj* character, float pitchUpdate, float yawUpdate,
                                                float deltaTime)
{
    if (!character || !character->mpActor)
    {
        return 0.0f;
    }
    const float heading = character->mLocation.getRotation().z;
    const ClEnemyRecord* record = character->mpEnemyRecord;
    if (!record)
    {
        // Nothing to bound the pitch by: the character keeps its heading.
        return heading;
    }
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClCamComponentStack* stack = camera ? camera->getComponentStack() : nullptr;
    auto* component = stack ? dynamic_cast<ClCamComponent_RelativePositionFixedOffset*>(
                                  stack->findComponent(QzMakeSymbol("RelativePosition")))
                            : nullptr;
    ClRuvoActor* actor = character->getRuvoActor();
    ClRuvoSkeleton* skeleton = actor ? actor->getSkeleton() : nullptr;
    if (component)
    {
        // Both limits are stored in degrees as distances from level, so the lower one is negated:
        // a maximum of 30 and a minimum of 20 allow about -0.349 to 0.524 radians.
        const float maxPitch = record->mSlingshotCamMaxPitch * scDegreesToRadians;
        const float minPitch = -record->mSlingshotCamMinPitch * scDegreesToRadians;
        // The spine rotation holds the pitch from one call to the next. Without a skeleton there
        // is nothing to add to, and the pitch is this call's change alone.
        float pitch = (skeleton ? skeleton->mCurSpineRotation.x : 0.0f) + pitchUpdate * deltaTime;
        if (pitch >= maxPitch)
        {
            pitch = maxPitch;
        }
        if (pitch <= minPitch)
        {
            pitch = minPitch;
        }
        // The camera component takes the opposite sign to the spine, so the two must be changed
        // together.
        component->setLocalRotation(ClVector3d(-pitch, 0.0f, 0.0f));
        if (skeleton)
        {
            skeleton->setSpineRotation(ClVector3d(pitch, 0.0f, 0.0f));
        }
    }
    const float goal = heading + yawUpdate * deltaTime;
    if (character->mpWalkableObject)
    {
        character->mWalkableHeading = goal - character->mpWalkableObject->mLocation.getRotation().z;
    }
    return goal;
}

float ClActionUtils::getTargetLockedHeading(ClCharacterObj* character)
{
    const float heading = character->mLocation.getRotation().z;
    const ClTargeting* targeting = character->mpTargeting;
    const ClAttributeObj* target = targeting ? targeting->mpCurTarget : nullptr;
    if (!target || !character->mpEnemyRecord)
    {
        return heading;
    }
    const ClVector3d d = target->mLocation.mPosition - character->mLocation.mPosition;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The distance includes height, and a target exactly at the engage range does not count as
    // inside it.
    if (distance < character->mpEnemyRecord->mEngageRange && targeting->facingTarget())
    {
        return ClMathUtil::computeHeading(character->mLocation.mPosition, target->mLocation.mPosition);
    }
    return heading;
}

ClVector3d ClActionUtils::getDirectionalVelocity(ClCharacterObj* character)
{
    const ClActor* actor = character->mpActor;
    if (!actor)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    const ClVector3d& v = actor->mVelocity;
    // The owner's heading wins over the character's when the actor has an owner. A local velocity
    // along -y comes out along (sin h, -cos h), which is the way heading h faces.
    const float h = actor->mpOwner ? actor->mpOwner->mLocation.getRotation().z : character->mLocation.getRotation().z;
    const float c = std::cos(h), s = std::sin(h);
    return ClVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

void ClActionUtils::dampenLateralMotion(ClVector3d& velocity, float deltaTime)
{
    // The share is 6 x dt, so a step of 1/60 s removes a tenth. Steps longer than 1/6 s would give
    // more than 1 and reverse the motion without the cap.
    float f = 30.0f * (0.2f * deltaTime);
    if (f > 1.0f)
    {
        f = 1.0f;
    }
    velocity.x -= velocity.x * f;
    velocity.y -= velocity.y * f;
}

float ClActionUtils::calcRelativeHeading(const ClVector3d& from, float myHeading, const ClVector3d& to)
{
    // The negated x makes this the heading that faces away from the point, which is why a point
    // straight ahead gives pi and one behind gives 0.
    float relative = std::atan2(-(to.x - from.x), to.y - from.y) - myHeading;
    clampHeading(relative);
    return relative;
}

unsigned int ClActionUtils::parseAttackMask(const char* text)
{
    unsigned int mask = 0;
    if (!text)
    {
        return 0;
    }
    // The text is copied because each number is ended in place with a zero byte, and the caller's
    // string is const.
    char buffer[256];
    int length = 0;
    for (; length < int(sizeof(buffer)) - 1 && text[length]; ++length)
    {
        buffer[length] = text[length];
    }
    buffer[length] = '\0';
    for (int at = 0; at < length;)
    {
        if (buffer[at] == ' ')
        {
            ++at;
            continue;
        }
        int end = at;
        while (end < length && buffer[end] != ' ')
        {
            ++end;
        }
        buffer[end] = '\0';
        const long value = std::strtol(buffer + at, nullptr, 10);
        // The value is held to the int range before the cast. In "1 33 64", 1 sets bit 1, 33 sets
        // nothing and 64 wraps to bit 0. A word that does not start with a number reads as 0 and
        // so sets bit 0.
        const int number = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
        const unsigned int bit = static_cast<unsigned int>(number) & 63u;
        if (bit < 32)
        {
            mask |= 1u << bit;
        }
        at = end + 1;
    }
    return mask;
}

ClVector3d ClActionUtils::getProjectileTarget(ClAttributeObj* object)
{
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        const ClMatrix m = static_cast<ClCharacterObj*>(object)->getHeadTarget();
        return {m._41, m._42, m._43};
    }
    // The kinds are tried in turn and the first match decides. A world prop's piece without an
    // owner falls through to its own position.
    if (object->isKindOf(&ClPropObj::msRTTI))
    {
        const ClMatrix m = static_cast<ClPropObj*>(object)->getProjectileTarget();
        return {m._41, m._42, m._43};
    }
    // A world prop's piece is aimed at where its prop is.
    if (object->isKindOf(&ClWorldPropObj::ClSubobjCollisionData::msRTTI))
    {
        if (const ClWorldPropObj* owner = static_cast<ClWorldPropObj::ClSubobjCollisionData*>(object)->mpOwner)
        {
            const ClMatrix m = owner->getProjectileTarget();
            return {m._41, m._42, m._43};
        }
    }
    return object->mLocation.mPosition;
}
