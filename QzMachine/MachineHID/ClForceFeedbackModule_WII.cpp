/*
 * Combines queued requests, which follow the game time and the pause, with a single pulse that
 * follows neither, and turns the result into a motor command on each tick.
 */
#include "QzMachine/MachineHID/ClForceFeedbackModule_WII.h"

#include "HostSdk/PAD/WPAD.h"

void ClForceFeedbackModule_WII::tick(float dt, float gameDt)
{
    // Only the command is held back: queue and pulse keep running down while rumble is not
    // allowed.
    const bool allowed = WPADIsMotorEnabled() && mDeviceAllowed;
    bool on = false;
    if (!mPaused)
    {
        mQueue.tick(dt, gameDt);
        on = mQueue.hasRequest();
    }
    // A pulse runs on the mission time, so it ends even while the game is frozen.
    if (mPulseTime > 0.0f)
    {
        on = true;
        mPulseTime -= dt;
    }
    // Port 4 is the default and stands for no port.
    if (mPort != 4)
    {
        WPADControlMotor(static_cast<int32_t>(mPort), allowed && on ? WPAD_MOTOR_RUMBLE : WPAD_MOTOR_STOP);
    }
}

InForceFeedbackModule::RequestId ClForceFeedbackModule_WII::addRequest(RequestType type, float intensity,
                                                                       float duration)
{
    if (type == REQUEST_PULSE)
    {
        // A new pulse replaces what is left of the last one. It has no id, so removeRequest cannot
        // end it.
        mPulseTime = duration;
        return NO_REQUEST;
    }
    return mQueue.addRequest(intensity, duration);
}
