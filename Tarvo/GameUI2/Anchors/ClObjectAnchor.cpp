/*
 * Follows a game object and places a HUD element over it. tick() first drops an object that is
 * gone, then takes its target point, projects it to the screen and resets the child's layout. The
 * layout pass then calls the getResolved methods, which offset the stored screen position by a
 * fraction of the child's size. The child is learned in getResolvedYPos(), so a layout pass must
 * have run before a tick can reset anything.
 */
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClResetLayoutVisitor.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

const ClHashedString ClObjectAnchor::scType("object_anchor");

void ClObjectAnchor::setObject(const ClAttributeObj* object)
{
    mpObject = object;
    // Worked out now, while the object is alive, because tick() must choose its validity check
    // without calling into an object that may be freed. Player objects are left out of the
    // character check.
    mObjectIsCharacterObj =
        object && object->isKindOf(&ClCharacterObj::msRTTI) && !object->isKindOf(&ClPlayerObj::msRTTI);
    // Takes effect at once, so get3dTargetPos() fails without waiting for the next tick.
    if (!object)
    {
        mHasValidTarget = false;
    }
}

void ClObjectAnchor::tick(float, float)
{
    // A character the manager has let go, or any object the repository no
    // longer holds (a released prop or swing point), may already be freed.
    if (mpObject && (!ClObjRepository::holdsObject(mpObject) ||
                     (mObjectIsCharacterObj &&
                      !ClCharacterManager::isValidCharacter(static_cast<const ClCharacterObj*>(mpObject)))))
    {
        mpObject = nullptr;
    }
    if (mpObject)
    {
        // The target is chosen in order: a character's head, else the centre of the collision
        // bounds, else the object's own location.
        if (mpObject->isKindOf(&ClCharacterObj::msRTTI))
        {
            const ClMatrix head = static_cast<const ClCharacterObj*>(mpObject)->getHeadTarget();
            // The fourth row of the matrix holds the translation.
            mObjPos = ClVector3d(head._41, head._42, head._43);
        }
        else if (const ClAttribute* const collision = mpObject->findAttribute(eAttribCollision))
        {
            mObjPos = static_cast<const ClCollisionAttrib*>(collision)->mBoundingCenter;
        }
        else
        {
            const ClMatrix& location = mpObject->mLocation.mMatrix;
            mObjPos = ClVector3d(location._41, location._42, location._43);
        }
        // A copy is projected, so mObjPos stays in world space for get3dTargetPos().
        ClVector3d screen = mObjPos;
        // Without an active camera the last screen position stays, while the target still counts
        // as valid.
        if (const ClCamera* const camera = ClCamera::getActive())
        {
            camera->xformGlobalToScreen(screen);
            mObjectX = screen.x;
            mObjectY = screen.y;
        }
        mHasValidTarget = true;
    }
    else
    {
        mHasValidTarget = false;
    }
    // The resolved position depends on values that have just changed, so the layout of the child's
    // subtree is reset to have it worked out again.
    if (mpChild)
    {
        ClResetLayoutVisitor reset;
        QzHudManagement::visitSubtree(&reset, mpChild);
    }
}

bool ClObjectAnchor::get3dTargetPos(ClVector3d& out) const
{
    if (!mHasValidTarget)
    {
        return false;
    }
    out = mObjPos;
    return true;
}

float ClObjectAnchor::getResolvedXPos(InHudElement*, InHudElement* child)
{
    // With the object at 0.5, a child fraction of 0.5 and a width of 0.2, the left edge lands at
    // 0.4 and the child is centred on the object.
    return mObjectX - mChildX * (child ? child->getResolvedWidth() : 0.0f);
}

float ClObjectAnchor::getResolvedYPos(InHudElement*, InHudElement* child)
{
    if (child)
    {
        // The outermost layer is kept, so that the reset in tick() covers the child's decorators
        // as well.
        mpChild = child->getTopLayer();
    }
    return mObjectY - mChildY * (child ? child->getResolvedHeight() : 0.0f);
}
