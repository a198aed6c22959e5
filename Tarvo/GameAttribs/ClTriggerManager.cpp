/*
 * Finds which trigger volumes the active characters entered, stayed in or left during the frame.
 * process takes each character's last and present positions, and checkTriggers narrows the list by
 * detection mask and bounding sphere before shapeEvent tests the exact shape. An event goes to the
 * character's own queue and, if the trigger detects that kind of character, to the trigger's
 * owner. No record is kept of who is inside: the event follows from the two positions alone.
 * findAiVisibleTrigger is a separate query, which tests a line against cylinders.
 */
#include "Tarvo/GameAttribs/ClTriggerManager.h"

#include <algorithm>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/QzIntersection.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

ClTriggerManager ClTriggerManager::smManager;

ClTriggerManager::ClTriggerManager() : ClAttributeManager(eAttribTrigger) {}

// One-sided test of a path against a flat quad, true only for movement against the normal. The
// corners must run in order around the edge, since each is compared with its two neighbours.
bool QzIsPointCollisionQuad(const ClVector3d& c0, const ClVector3d& c1, const ClVector3d& c2, const ClVector3d& c3,
                            const ClVector3d& normal, const ClVector3d& from, const ClVector3d& to)
{
    const ClVector3d d = to - from;
    // Movement along the plane or with the normal ends here; callers swap from and to for the
    // other direction.
    if (dotProduct3d(d, normal) >= 0.0f)
    {
        return false;
    }
    const float s0 = dotProduct3d(from - c0, normal);
    const float s1 = dotProduct3d(to - c0, normal);
    // The ends must lie strictly on opposite sides, which also keeps the divisor below from being
    // zero.
    if (s0 * s1 >= 0.0f)
    {
        return false;
    }
    // The share of the path covered at the plane: distances 3 and -1 give 3 / 4, so the hit is at
    // 0.75.
    const float k = s0 / (s0 - s1);
    const ClVector3d hit = from + ClVector3d(d.x * k, d.y * k, d.z * k);
    // Inside when the hit lies within the angle of every corner.
    const ClVector3d* corners[4] = {&c0, &c1, &c2, &c3};
    for (int i = 0; i < 4; ++i)
    {
        const ClVector3d& at = *corners[i];
        const ClVector3d& next = *corners[(i + 1) % 4];
        const ClVector3d& prev = *corners[(i + 3) % 4];
        const ClVector3d h = hit - at;
        // Both cross products point the same way when the hit lies between the two edges. The
        // angle opposite the corner passes as well, which is why all four corners are tested: for
        // the unit square, (-0.5, -0.5) passes at (0, 0) but fails at (1, 0). A hit exactly on an
        // edge gives 0 and counts as inside.
        if (dotProduct3d(crossProduct3d(next - at, h), crossProduct3d(h, prev - at)) < 0.0f)
        {
            return false;
        }
    }
    return true;
}

namespace
{
bool insideCylinder(const ClTriggerAttrib::ClCylinderData& c, const ClVector3d& p)
{
    const float dx = p.x - c.mBase.x;
    const float dy = p.y - c.mBase.y;
    // Down to one height below the base; nothing bounds the top but the bounding sphere.
    return dx * dx + dy * dy < c.mRadius * c.mRadius && c.mBase.z - p.z < c.mHeight;
}

// Only the two end positions matter, so a step that starts and ends outside gives null even if its
// path runs through the volume.
const char* insideEvent(bool before, bool now)
{
    if (before && now)
    {
        return "ObjectRemained";
    }
    if (now)
    {
        return "ObjectEnter";
    }
    return before ? "ObjectExit" : nullptr;
}

const char* crossingEvent(const ClTriggerAttrib& t, const ClVector3d& now, const ClVector3d& before)
{
    const auto crosses = [&](const ClVector3d& from, const ClVector3d& to) {
        if (const ClTriggerAttrib::ClPlaneData* p = t.getPlaneData())
        {
            const ClVector3d* c = p->maCorners;
            return QzIsPointCollisionQuad(c[0], c[1], c[2], c[3], p->mNormal, from, to);
        }
        // shapeEvent sends only planes and wedges that have data here, so whatever is not a plane
        // has wedge data and w needs no test.
        const ClTriggerAttrib::ClWedgeData* w = t.getWedgeData();
        const ClVector3d* c = w->maCorners;
        // The two quads share the edge from corner 2 to corner 5, and crossing either one is
        // enough.
        return QzIsPointCollisionQuad(c[0], c[1], c[2], c[5], w->maNormals[0], from, to) ||
               QzIsPointCollisionQuad(c[2], c[3], c[4], c[5], w->maNormals[1], from, to);
    };
    // Going against a normal is entering; the reversed path finds movement along it, which is
    // leaving. If one step does both on a wedge, entering is reported.
    if (crosses(before, now))
    {
        return "ObjectEnter";
    }
    return crosses(now, before) ? "ObjectExit" : nullptr;
}

const char* shapeEvent(const ClTriggerAttrib& t, const ClVector3d& now, const ClVector3d& before)
{
    // mData stays null until an init function has succeeded, and the cases below use the record
    // without a test.
    if (!t.mData)
    {
        return nullptr;
    }
    switch (t.mTriggerType)
    {
    case ClTriggerAttrib::TT_PLANE:
    case ClTriggerAttrib::TT_WEDGE:
        return crossingEvent(t, now, before);
    case ClTriggerAttrib::TT_BOX:
        return insideEvent(ClTriggerAttrib::isInsideBox(t.getBoxData(), before),
                           ClTriggerAttrib::isInsideBox(t.getBoxData(), now));
    case ClTriggerAttrib::TT_CYLINDER:
        return insideEvent(insideCylinder(*t.getCylinderData(), before), insideCylinder(*t.getCylinderData(), now));
    }
    return nullptr;
}
} // namespace

unsigned int ClTriggerManager::generateTypeMask(ClCharacterObj* character)
{
    // This comes first, so a character with such a faction gets the hostile bit alone, even if it
    // is playable.
    if (character->mpEnemyRecord && character->mpEnemyRecord->mFactionID >= 2)
    {
        return ClTriggerAttrib::DETECT_HOSTILE;
    }
    if (!character->isPlayable())
    {
        return ClTriggerAttrib::DETECT_OTHER;
    }
    // The bits add up from here: a human-controlled character of player 1 gets 0x1, 0x8 and 0x10,
    // together 0x19.
    unsigned int mask = ClTriggerAttrib::DETECT_PLAYABLE;
    if (character->isHumanControlled())
    {
        mask |= ClTriggerAttrib::DETECT_HUMAN;
    }
    if (const ClPlayer* player = QzPlayerManagement::findPlayer(*character->getEngineCharacter()))
    {
        if (player->getIndex() == 1)
        {
            mask |= ClTriggerAttrib::DETECT_PLAYER1;
        }
        else if (player->getIndex() == 2)
        {
            mask |= ClTriggerAttrib::DETECT_PLAYER2;
        }
    }
    return mask;
}

void ClTriggerManager::checkTriggers(const ClVector3d& now, const ClVector3d& before, ClAttributeObj* object,
                                     unsigned int mask)
{
    // One switch for all playable characters: while it is off they raise no events, on their own
    // queue or with owners.
    if ((mask & ClTriggerAttrib::DETECT_PLAYABLE) != 0 && !ClRudi::playerCanTrigger())
    {
        return;
    }
    const float moved = (now - before).magnitude3d();
    const bool isPlayer = object->isKindOf(&ClPlayerObj::msRTTI);
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        ClTriggerAttrib& t = *static_cast<ClTriggerAttrib*>(a);
        const bool detected = t.canDetect(mask);
        // Players hear of every volume on their own script; the owner only of those that detect them.
        if (!detected && !isPlayer)
        {
            continue;
        }
        // The sphere is widened by the distance moved, so a fast character whose path met the
        // volume is not ruled out by where it ended. With radius 5 and a step of 3, anything
        // nearer than 8 goes on to the exact test.
        if ((now - t.mPosition).magnitude3d() >= t.mRadius + moved)
        {
            continue;
        }
        const char* event = shapeEvent(t, now, before);
        if (!event)
        {
            continue;
        }
        // Event names are string literals, so the pointer stays valid however long the event is
        // queued.
        object->queueTriggerEvent(&t, event);
        if (detected)
        {
            t.sendMessage(event, object);
        }
    }
}

bool ClTriggerManager::findAiVisibleTrigger(const ClVector3d& from, const ClVector3d& to, unsigned int mask,
                                            float& ratio) const
{
    // Set even when nothing is hit: 1 means the line reaches its end.
    ratio = 1.0f;
    for (const ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        const ClTriggerAttrib& t = *static_cast<const ClTriggerAttrib*>(a);
        const ClTriggerAttrib::ClCylinderData* c = t.getCylinderData();
        // Two separate tests, as canDetect is true for any shared bit: the volume must have the
        // AI-visible bit and also at least one bit of mask.
        if (!c || !t.canDetect(ClTriggerAttrib::DETECT_AI_VISIBLE) || !t.canDetect(mask))
        {
            continue;
        }
        ClVector3d axis = c->mBase;
        // Not a point but bottom height, top height and radius: a base at z 10 with height 4 and
        // radius 2 gives (10, 14, 2).
        ClVector3d range(c->mBase.z, c->mBase.z + c->mHeight, c->mRadius);
        ClVector3d normal;
        float hit = 1.0f;
        if (QzIsCylinderIntersection(from, to - from, 0.0f, axis, range, normal, hit))
        {
            // Keeps the hit closest to from: 0.6 and then 0.25 leave 0.25, in either order.
            ratio = std::min(ratio, hit);
        }
    }
    return ratio < 1.0f;
}

void ClTriggerManager::process()
{
    QzCallLog::record("ClTriggerManager::process");
    ClCharacterObj* next = nullptr;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c; c = next)
    {
        // A report may take the character off the active list.
        next = ClCharacterManager::getNextActiveCharacter(c);
        // Without a record there is no height for the test point, so the character raises no
        // events.
        if (!c->mpEnemyRecord)
        {
            continue;
        }
        // Both ends are raised by the same amount, so the test point sits above the character's
        // position and the step keeps its length and direction.
        const ClVector3d up(0.0f, 0.0f, c->mpEnemyRecord->mMovementCollisionRadiusZ);
        const ClVector3d now = c->mLocation.mPosition + up;
        // Without an actor the last position equals the present one. Planes and wedges then report
        // nothing, and a box or cylinder reports at most that the character remained.
        const ClVector3d before = (c->mpActor ? c->mpActor->mLastLocationMatrix.getTranslation() : c->mLocation.mPosition) + up;
        smManager.checkTriggers(now, before, c, generateTypeMask(c));
    }
    // Left until all characters are checked, so queued changes do not alter the list between one
    // character and the next.
    smManager.processQueues();
}
