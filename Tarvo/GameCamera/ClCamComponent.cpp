#include "Tarvo/GameCamera/ClCamComponent.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCamComponent::staticInitialize()
{
    QzCallLog::record("ClCamComponent::staticInitialize");
}

void ClCamComponent::constructMatrixFromLookAtAndLocation(ClMatrix& out, ClVector3d& direction,
                                                          const ClVector3d& position)
{
    normalize3d(direction);
    ClVector3d side = crossProduct3d(direction, ClVector3d(0.0f, 0.0f, 1.0f));
    normalize3d(side);
    ClVector3d up = crossProduct3d(side, direction);
    normalize3d(up);
    out.setAxes(side, direction, up);
    out._41 = position.x;
    out._42 = position.y;
    out._43 = position.z;
}
