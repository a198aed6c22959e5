/*
 * Rebuilds the camera matrix each tick from the stored position and forward vector.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Explicit.h"

void ClCamComponent_Explicit::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    constructMatrixFromLookAtAndLocation(out.worldMatrix, mForward, mPosition);
}
