/*
 * Divides the distance between the incoming and outgoing camera positions by the tick's time and
 * scales the blur by that speed, so movement written to out later is not counted.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_MotionBlur.h"

#include "QzEngine/Graphics/Effects/ClMotionBlur.h"

void ClCamComponent_MotionBlur::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    ClCamComponent::onDeactivate(in, out);
    ClMotionBlur::setBlur(0.0f);
}

void ClCamComponent_MotionBlur::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    float speed = 0.0f;
    if (out.dT > 0.0f)
    {
        const ClVector3d step(out.worldMatrix._41 - in.worldMatrix._41, out.worldMatrix._42 - in.worldMatrix._42,
                              out.worldMatrix._43 - in.worldMatrix._43);
        speed = step.magnitude3d() / out.dT;
    }
    if (speed >= maxCameraVelocity)
    {
        speed = maxCameraVelocity;
    }
    // At 5 units per second of a maximum 20 the ratio is 0.25; a zero maximum gives no blur
    // instead of a division by zero.
    const float ratio = maxCameraVelocity > 0.0f ? speed / maxCameraVelocity : 0.0f;
    ClMotionBlur::setBlur(maxMotionBlur * ratio);
}
