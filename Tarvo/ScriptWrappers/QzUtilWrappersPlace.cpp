// The utility natives of positions, rotations, sectors and volumes: where objects are, where they are put, where they face.
// Leans on QzUtilWrappersInternal.h; bound by the table in QzUtilWrappers.cpp.
#include "Tarvo/ScriptWrappers/QzUtilWrappersInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <strings.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClCameraUtils.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"

namespace QzUtilWrappers
{
// Rotation only, with no translation: callers add the centre afterwards, so the turn is about the
// volume's own origin.
ClMatrix placement(const ClVector3d& rotation)
{
    ClMatrix m;
    m.loadIdentity();
    m.rotate(rotation.x, rotation.y, rotation.z);
    return m;
}

ClVector3d place(const ClVector3d& centre, const ClVector3d& rotation, float x, float y, float z)
{
    ClMatrix m = placement(rotation);
    // The offset goes along the turned axes and the centre along the world's, so the two calls are
    // not interchangeable. Unrotated, centre (5, 5, 0) and offset (1, 2, 0) give (6, 7, 0).
    m.translateLocal(x, y, z);
    m.translate(centre);
    return m.getTranslation();
}

// Declaring one reads five script parameters in the order of the constructor, so declare it
// exactly where the native's volume parameters come. In use, width runs along local x, depth along
// y and height along z.
struct Volume
{
    ClVector3d mCentre, mRotation;
    float mWidth = 0.0f, mHeight = 0.0f, mDepth = 0.0f;
    Volume()
    {
        ClScript::getParam(mCentre);
        ClScript::getParam(mRotation);
        ClScript::getParam(mWidth);
        ClScript::getParam(mHeight);
        ClScript::getParam(mDepth);
    }
};

void sauRandomPositionFromEllipsoid()
{
    Volume v;
    const float r1 = ClMathUtil::randf();
    const float r2 = ClMathUtil::randf();
    const float r3 = ClMathUtil::randf();
    // A random direction: a is an angle round the full circle (6.2831855 is two pi), u runs from
    // -1 to 1 along the height, and s is the radius of the ring at that u.
    const float a = 6.2831855f * r1;
    const float u = 2.0f * r2 - 1.0f;
    // Rounding could push 1 - u * u just below zero; the max keeps the square root from giving a
    // NaN.
    const float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
    // The 0.5 turns full sizes into half sizes, so k = 0.5 is the surface. With r3 = 0.25, k is
    // 0.25: at width 8 that reaches at most 2 of the 4 units to the side.
    const float k = 0.5f * std::sqrt(r3);
    // The given centre is the bottom of the volume, so it is lifted by half the height. The lift
    // is along world z, whatever the rotation.
    v.mCentre.z += v.mHeight * 0.5f;
    ClScript::returnValue(place(v.mCentre, v.mRotation, s * std::cos(a) * k * v.mWidth,
                                s * std::sin(a) * k * v.mDepth, u * k * v.mHeight));
}

void sauRandomPositionFromBox()
{
    Volume v;
    const float r1 = ClMathUtil::randf();
    const float r2 = ClMathUtil::randf();
    const float r3 = ClMathUtil::randf();
    // Width and depth spread to both sides of the centre, while height runs up from it, so the
    // centre lies in the box's floor. With width 4 and r3 = 0.75, x is -2 + 3 = 1.
    ClScript::returnValue(place(v.mCentre, v.mRotation, -v.mWidth * 0.5f + v.mWidth * r3,
                                -v.mDepth * 0.5f + v.mDepth * r2, v.mHeight * r1));
}

void sauOrderedPositionFromBox()
{
    ClVector3d centre, rotation;
    float width = 0.0f, depth = 0.0f;
    int columns = 0, rows = 0, index = 0;
    ClScript::getParam(centre);
    ClScript::getParam(rotation);
    ClScript::getParam(width);
    ClScript::getParam(depth);
    ClScript::getParam(columns);
    ClScript::getParam(rows);
    ClScript::getParam(index);
    // An empty grid has no cells to divide into: its centre stands for it.
    if (columns <= 0 || rows <= 0)
    {
        ClScript::returnValue(centre);
        return;
    }
    // The index counts from 0 along a row, then on to the next. With 4 columns, index 6 is row 1,
    // column 2. It is not clamped to the grid.
    const int row = index / columns;
    const int column = index - row * columns;
    const float cellWidth = width / static_cast<float>(columns);
    const float cellDepth = depth / static_cast<float>(rows);
    // Adding 0.5 picks the middle of the cell. With width 8 and 4 columns a cell is 2 wide, so
    // column 2 lands at -4 + 2.5 * 2 = 1.
    ClScript::returnValue(place(centre, rotation, -width * 0.5f + (static_cast<float>(column) + 0.5f) * cellWidth,
                                -depth * 0.5f + (static_cast<float>(row) + 0.5f) * cellDepth, 0.0f));
}

void sauConstrainPointToQuad()
{
    ClVector3d centre, rotation, point;
    float width = 0.0f, height = 0.0f;
    ClScript::getParam(centre);
    ClScript::getParam(rotation);
    ClScript::getParam(width);
    ClScript::getParam(height);
    ClScript::getParam(point);
    ClMatrix m = placement(rotation);
    m.translate(centre);
    const float h = width * 0.5f;
    // The corners of an upright quad whose bottom edge is centred on the given point: top left,
    // top right, bottom right, bottom left. They go round the edge in turn; swapping two would
    // cross the sides.
    const ClVector3d a = m.transformCoord(ClVector3d(-h, 0.0f, height));
    const ClVector3d b = m.transformCoord(ClVector3d(h, 0.0f, height));
    const ClVector3d c = m.transformCoord(ClVector3d(h, 0.0f, 0.0f));
    const ClVector3d d = m.transformCoord(ClVector3d(-h, 0.0f, 0.0f));
    ClVector3d result;
    ClCameraUtils::constrainPointToQuad(point, a, b, c, d, result);
    ClScript::returnValue(result);
}

void sauSetObjSector()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int sector = QzScriptParam<int>();
    if (object)
    {
        object->setSectorIndex(sector);
    }
}

// A character moved off a ledge or out of a hang starts its action machine
// again, and leaves any linked move.
void leaveHold(ClCharacterObj* character)
{
    // Kept once found; a table without the name matches no action (0 is an action's id).
    static int sHangType = -1;
    if (sHangType < 0)
    {
        sHangType = ClAiConstants::findId(ClAiConstants::eActionTypes, "ACTION_HANG");
    }
    // The first test matters: while the name is unknown sHangType is -1, and an action type of -1
    // must not pass for hanging.
    const bool hanging = sHangType >= 0 && character->getCurActionType() == sHangType;
    ClActionStateMachine* machine = character->mpCurActionStateMachine;
    if ((character->mbOnLedge || hanging) && machine)
    {
        ClStateMachineData* data = machine->mpStateMachineData;
        // The exit is handled before the reset, with the first state as its argument, or null when
        // the data holds no states.
        machine->handleStateExit(data && data->mNumStates > 0 ? data->getState(0) : nullptr);
        machine->reset(nullptr);
    }
    // Checked apart from the ledge and hang test, so a linked move is also broken off for a
    // character that was not holding on.
    if (character->isInLinkedMove())
    {
        character->abortLink();
    }
}

void setPosition(ClScriptObj* object, const ClVector3d& position)
{
    if (!object)
    {
        return;
    }
    // The object is moved and told of the jump first; only then does a character let go of its
    // ledge, hang or link.
    object->setPosition(position);
    object->teleported();
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        leaveHold(static_cast<ClCharacterObj*>(object));
    }
    // Goes by the kind of object, so moving a player through sauSetObjPosition resets the triggers
    // as well.
    if (object->isKindOf(&ClPlayerObj::msRTTI))
    {
        ClScriptCoopManager::resetHumanTriggers();
    }
}

void setRotation(ClScriptObj* object, const ClVector3d& rotation)
{
    if (object)
    {
        object->setRotation(rotation);
        object->teleported();
    }
}

void sauSetObjPosition()
{
    // Read in a statement of its own: as two arguments of one call, object and position could be
    // read in either order.
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    setPosition(object, QzScriptParam<ClVector3d>());
}

void sauSetPlayerPosition()
{
    setPosition(ClCharacterManager::getFirstHumanControlledCharacter(), QzScriptParam<ClVector3d>());
}

void sauSetObjRotation()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    setRotation(object, QzScriptParam<ClVector3d>());
}

void sauSetPlayerRotation()
{
    setRotation(ClCharacterManager::getFirstHumanControlledCharacter(), QzScriptParam<ClVector3d>());
}

void sauGetObjPosition()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    // Null answers the origin, which a script cannot tell from an object standing there.
    ClScript::returnValue(object ? object->mLocation.mPosition : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauGetObjRotation()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mLocation.getRotation() : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauGetObjSectorIndex()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mSectorIndex : 0);
}

void sauLocalToWorld4x3()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d v = QzScriptParam<ClVector3d>();
    // Turns and moves v, as suits a point; sauLocalToWorld3x3 leaves out the move, as suits a
    // direction. Without an object v comes back unchanged.
    ClScript::returnValue(object ? object->mLocation.mMatrix.transform4x3(v) : v);
}

void sauLocalToWorld3x3()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d v = QzScriptParam<ClVector3d>();
    ClScript::returnValue(object ? object->mLocation.mMatrix.transform3x3(v) : v);
}

void sauIsObjectFacingObject()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const float angle = QzScriptParam<float>();
    if (!object || !target)
    {
        ClScript::returnValue(false);
        return;
    }
    // Only x and y count, so a target straight ahead but higher up is still faced.
    float dx = target->mLocation.mPosition.x - object->mLocation.mPosition.x;
    float dy = target->mLocation.mPosition.y - object->mLocation.mPosition.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // With both on the same spot dx and dy stay 0 and nothing is divided by zero. The dot is then
    // 0, which passes only for angles beyond 90 degrees.
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    // The facing is the matrix's second row, negated.
    const ClMatrix& m = object->mLocation.mMatrix;
    // In double, so that 90 degrees leaves a target exactly beside outside.
    const double dot = static_cast<double>(dx * -m._21 + dy * -m._22);
    // The angle is in degrees to either side of the facing. For an upright object and an angle of
    // 60 the limit is 0.5: a target 45 degrees off gives about 0.71 and passes, one 70 degrees off
    // gives about 0.34 and fails.
    ClScript::returnValue(dot > std::cos(static_cast<double>(angle) * 0.017453292));
}

void sauSetPlayerSector()
{
    const int sector = QzScriptParam<int>();
    if (ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        player->setSectorIndex(sector);
    }
}

void sauIsVisible()
{
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float radius = QzScriptParam<float>();
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClScript::returnValue(camera && camera->mCamera.mFrustum.isSphereVisible(centre, radius));
}

void sauFaceObject()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    if (!object || !target)
    {
        return;
    }
    ClVector3d d = target->mLocation.mPosition - object->mLocation.mPosition;
    const float length = d.magnitude3d();
    if (length > 0.0f)
    {
        // The length includes the height difference, so x and y may come out shorter than a unit:
        // (3, 0, 4) gives x = 0.6. Their ratio, and so the direction in the plane, is unchanged.
        d.x /= length;
        d.y /= length;
    }
    // Negated to match the facing used in sauIsObjectFacingObject, the negated second row.
    const float heading = ClActionStateCode::calcHeading(-d.x, -d.y);
    const bool locked = object->mLocation.mbHeadingLocked;
    // Unlocked only for this turn and put back at the end, so do not return in between.
    object->mLocation.mbHeadingLocked = false;
    ClCharacterObj* character =
        object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
    // A character is turned through its actor, and one without an actor is not turned. Other
    // objects get the new heading while keeping their x and y rotation.
    if (character && character->mpActor)
    {
        character->mpActor->setHeading(heading);
    }
    else if (!character)
    {
        const ClVector3d& r = object->mLocation.getRotation();
        object->setRotation(ClVector3d(r.x, r.y, heading));
    }
    object->mLocation.mbHeadingLocked = locked;
}
} // namespace QzUtilWrappers
