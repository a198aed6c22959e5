/*
 * Copies direction, position, field of view and tilt from ClRudi into the output every tick, and
 * switches off the look-at point and local offset so that neither carries over from another
 * component.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Rudi.h"

#include "QzEngine/Rudi/ClRudi.h"

void ClCamComponent_Rudi::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    ClRudi::getCameraDirection().get(out.worldMatrix);
    const ClVector3d at = ClRudi::getCameraPosition();
    out.worldMatrix._41 = at.x;
    out.worldMatrix._42 = at.y;
    out.worldMatrix._43 = at.z;
    out.fov = ClRudi::getCameraFov();
    out.mCameraLocalMatrix.loadIdentity();
    out.usingLookAtPoint = false;
    const float tilt = ClRudi::getCameraTilt();
    if (tilt != 0.0f)
    {
        // Turns the translation about the world origin as well.
        const ClVector3d up(0.0f, 0.0f, 1.0f);
        // Tilt is in degrees and its sign is reversed: 90 becomes about -1.571 radians.
        out.worldMatrix.rotateAxis(&up, -tilt * 3.14159265f / 180.0f);
    }
}
