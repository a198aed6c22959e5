/*
 * Gives camera components their shared defaults: entry in the owner's catalogue, the active flag,
 * the countdown and the look-at frame.
 */
#include "Tarvo/GameCamera/ClCamComponent.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"

ClCamComponent::ClCamComponent(SYMBOL name, ClCamComponentStack* owner)
    : mpOwner(owner), myName(name), mDuration(0.0f), isLocked(false), mbIsTicking(false), mbActive(false)
{
    if (owner)
    {
        owner->addComponentToCatalog(this);
    }
}

void ClCamComponent::staticInitialize()
{
    QzCallLog::record("ClCamComponent::staticInitialize");
}

void ClCamComponent::onActivate(const ClCameraParams&, ClCameraParams&)
{
    mbActive = true;
}

void ClCamComponent::onDeactivate(ClCameraParams&, ClCameraParams&)
{
    mbActive = false;
}

void ClCamComponent::setTickDuration(float seconds)
{
    mDuration = seconds;
    // Zero or a negative time clears the flag, so the stack's add phase does not expire the
    // component.
    mbIsTicking = seconds > 0.0f;
}

void ClCamComponent::constructMatrixFromLookAtAndLocation(ClMatrix& out, ClVector3d& direction,
                                                          const ClVector3d& position)
{
    lookAtMatrix(out, direction, position);
}

void ClCamComponent::lookAtMatrix(ClMatrix& out, ClVector3d& direction, const ClVector3d& position)
{
    normalize3d(direction);
    // World Z is up, which keeps the side axis horizontal. Looking along (0, 1, 0) gives side (1,
    // 0, 0) and up (0, 0, 1).
    ClVector3d side = crossProduct3d(direction, ClVector3d(0.0f, 0.0f, 1.0f));
    normalize3d(side);
    ClVector3d up = crossProduct3d(side, direction);
    normalize3d(up);
    out.setAxes(side, direction, up);
    // Only the translation is written here; _44 and the rest of the last column are left to the
    // caller.
    out._41 = position.x;
    out._42 = position.y;
    out._43 = position.z;
}
