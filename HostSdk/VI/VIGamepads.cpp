/*
 * Turns SDL game controllers into players on the console's controller ports. Device events, and a
 * scan at the start of each update, open a controller into the first free slot of saPads. The
 * update then builds a WPADHostState for each open controller, passes it on if it differs from the
 * last one sent, and carries the port's motor command back as rumble. The window calls the update
 * after draining its events, so an unplugged controller has left its port before states are read.
 * saPads and sbOpen are shared by all of this without a lock of their own.
 */
#include "HostSdk/VI/VIGamepads.h"

#include <SDL.h>

#include <cmath>

#include "HostSdk/PAD/WPAD.h"
#include "HostSdk/VI/VIInputMap.h"

namespace
{
// One port's slot: a non-null mpController marks it taken, and the other fields mean something
// only then.
struct Gamepad
{
    SDL_GameController* mpController = nullptr;
    // SDL's id for this connection, -1 while the slot is free. Removal events name a controller by
    // it, whereas added events carry a device index, which can shift as devices come and go.
    SDL_JoystickID mInstance = -1;
    WPADHostState mLastSent{};
    bool mbRumbling = false;
};
// Ports 1 to 3; index 0 stays the keyboard's.
Gamepad saPads[WPAD_MAX_CONTROLLERS];
// True only while SDL's game controller subsystem is held here; the device scan and the matching
// quit depend on it.
bool sbOpen = false;

struct ButtonMap
{
    SDL_GameControllerButton mButton;
    uint32_t mClassic; // WPAD_CL_*
    uint32_t mRemote;  // WPAD_BUTTON_*
};
// By position on the pad: the bottom face button is the Classic's B and the
// remote's A.
const ButtonMap scButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, WPAD_CL_BUTTON_B, WPAD_BUTTON_A},
    {SDL_CONTROLLER_BUTTON_B, WPAD_CL_BUTTON_A, WPAD_BUTTON_B},
    {SDL_CONTROLLER_BUTTON_X, WPAD_CL_BUTTON_Y, WPAD_BUTTON_1},
    {SDL_CONTROLLER_BUTTON_Y, WPAD_CL_BUTTON_X, WPAD_BUTTON_2},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, WPAD_CL_TRIGGER_ZL, WPAD_BUTTON_C},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, WPAD_CL_TRIGGER_ZR, WPAD_BUTTON_Z},
    {SDL_CONTROLLER_BUTTON_START, WPAD_CL_BUTTON_PLUS, WPAD_BUTTON_PLUS},
    {SDL_CONTROLLER_BUTTON_BACK, WPAD_CL_BUTTON_MINUS, WPAD_BUTTON_MINUS},
    {SDL_CONTROLLER_BUTTON_GUIDE, WPAD_CL_BUTTON_HOME, WPAD_BUTTON_HOME},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, WPAD_CL_BUTTON_UP, WPAD_BUTTON_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, WPAD_CL_BUTTON_DOWN, WPAD_BUTTON_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, WPAD_CL_BUTTON_LEFT, WPAD_BUTTON_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, WPAD_CL_BUTTON_RIGHT, WPAD_BUTTON_RIGHT},
};

// Sticks run -1 to 1 (up positive, as the console's) with a round dead zone
// and the diagonals kept inside the unit circle.
constexpr float scDeadZone = 0.15f;

void stick(SDL_GameController* c, SDL_GameControllerAxis x, SDL_GameControllerAxis y, float out[2])
{
    float sx = float(SDL_GameControllerGetAxis(c, x)) / 32767.0f;
    float sy = -float(SDL_GameControllerGetAxis(c, y)) / 32767.0f;
    const float length = std::sqrt(sx * sx + sy * sy);
    // Inside the dead zone the output is exactly 0, so the jitter of a resting stick is no change
    // to sameState. The early return also keeps a length of 0 out of the division below.
    if (length <= scDeadZone)
    {
        out[0] = out[1] = 0.0f;
        return;
    }
    // Rescales the length to start from 0 at the dead zone's edge instead of jumping to 0.15. A
    // push of 0.5 along one axis gives (0.5 - 0.15) / 0.85 = 0.41; a corner at (1, 1) has length
    // 1.41, is capped at 1 and comes out as 0.71 on both axes.
    const float scaled = std::fmin((length - scDeadZone) / (1.0f - scDeadZone), 1.0f) / length;
    out[0] = std::fmax(-1.0f, std::fmin(1.0f, sx * scaled));
    out[1] = std::fmax(-1.0f, std::fmin(1.0f, sy * scaled));
}

float trigger(SDL_GameController* c, SDL_GameControllerAxis axis)
{
    return std::fmax(0.0f, float(SDL_GameControllerGetAxis(c, axis)) / 32767.0f);
}

WPADHostState stateOf(SDL_GameController* c)
{
    WPADHostState state;
    state.mConnected = true;
    // Read anew on each call, so a newly loaded map takes effect at the next update; sameState
    // compares mDevType and lets the switch through.
    const bool classic = VIHostGetInputMap().mbGamepadsClassic;
    for (const ButtonMap& b : scButtons)
    {
        if (SDL_GameControllerGetButton(c, b.mButton))
        {
            (classic ? state.mClassicButtons : state.mButtons) |= classic ? b.mClassic : b.mRemote;
        }
    }
    if (classic)
    {
        state.mDevType = WPAD_DEV_CLASSIC;
        state.mDataFormat = WPAD_FMT_CLASSIC_ACC_DPD;
        stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, state.mLeftStick);
        stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, state.mRightStick);
        state.mTriggers[0] = trigger(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        state.mTriggers[1] = trigger(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        // The analogue triggers click at the end of their travel.
        state.mClassicButtons |= state.mTriggers[0] > 0.9f ? WPAD_CL_TRIGGER_L : 0;
        state.mClassicButtons |= state.mTriggers[1] > 0.9f ? WPAD_CL_TRIGGER_R : 0;
        return state;
    }
    state.mDevType = WPAD_DEV_NUNCHUK;
    state.mDataFormat = WPAD_FMT_NUNCHUK_ACC_DPD;
    stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, state.mStick);
    // The right stick points; pushed all the way it leaves the screen.
    float pointer[2];
    stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, pointer);
    state.mPointer[0] = pointer[0];
    // stick() gives up as positive, but the pointer runs from -1 at the top to 1 at the bottom, so
    // a full push up turns from 1 into -1.
    state.mPointer[1] = -pointer[1];
    state.mPointerValid = 2;
    return state;
}

// Compares what stateOf can vary. The data format and mPointerValid are left out because they
// follow from mDevType; another field filled in stateOf needs a test here, or its changes alone
// would not be sent.
bool sameState(const WPADHostState& a, const WPADHostState& b)
{
    return a.mConnected == b.mConnected && a.mDevType == b.mDevType && a.mButtons == b.mButtons &&
           a.mClassicButtons == b.mClassicButtons && a.mStick[0] == b.mStick[0] && a.mStick[1] == b.mStick[1] &&
           a.mLeftStick[0] == b.mLeftStick[0] && a.mLeftStick[1] == b.mLeftStick[1] &&
           a.mRightStick[0] == b.mRightStick[0] && a.mRightStick[1] == b.mRightStick[1] &&
           a.mTriggers[0] == b.mTriggers[0] && a.mTriggers[1] == b.mTriggers[1] && a.mPointer[0] == b.mPointer[0] &&
           a.mPointer[1] == b.mPointer[1];
}

void add(int deviceIndex)
{
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The update offers every attached controller each frame, so one that already has a port must
    // stop here or it would take a second slot.
    if (VIHostGetGamepadPort(instance) >= 0)
    {
        return;
    }
    for (int32_t port = 1; port < WPAD_MAX_CONTROLLERS; ++port)
    {
        Gamepad& pad = saPads[port];
        if (pad.mpController)
        {
            continue;
        }
        pad.mpController = SDL_GameControllerOpen(deviceIndex);
        // A failed open leaves the slot free, and the next update's scan tries the device again.
        if (!pad.mpController)
        {
            return;
        }
        pad.mInstance = instance;
        pad.mLastSent = WPADHostState{};
        pad.mbRumbling = false;
        return;
    }
    // A fourth controller finds no port; it plays once one is free.
}

void remove(SDL_JoystickID instance)
{
    const int32_t port = VIHostGetGamepadPort(instance);
    if (port < 0)
    {
        return;
    }
    Gamepad& pad = saPads[port];
    SDL_GameControllerClose(pad.mpController);
    pad = Gamepad{};
    // The default state replaces the last one sent, so no button or stick stays held on the port
    // after an unplug.
    WPADHostSetState(port, WPADHostState{});
}
} // namespace

void VIHostOpenGamepads()
{
    if (sbOpen)
    {
        return;
    }
    // Controllers keep playing while the window is in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // On failure sbOpen stays false, which turns off the scan in the update and lets a later call
    // try again.
    sbOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void VIHostCloseGamepads()
{
    // Controllers are closed, and their ports disconnected, while the subsystem is still up.
    for (int32_t port = 1; port < WPAD_MAX_CONTROLLERS; ++port)
    {
        if (saPads[port].mpController)
        {
            remove(saPads[port].mInstance);
        }
    }
    if (sbOpen)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        sbOpen = false;
    }
}

void VIHostGamepadEvent(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED)
    {
        add(event.cdevice.which);
    }
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
    {
        remove(event.cdevice.which);
    }
}

void VIHostUpdateGamepads()
{
    // Controllers plugged in before the first frame, or while every port was taken.
    for (int i = 0; sbOpen && i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i))
        {
            add(i);
        }
    }
    for (int32_t port = 1; port < WPAD_MAX_CONTROLLERS; ++port)
    {
        Gamepad& pad = saPads[port];
        if (!pad.mpController)
        {
            continue;
        }
        const WPADHostState state = stateOf(pad.mpController);
        if (!sameState(state, pad.mLastSent))
        {
            WPADHostSetState(port, state);
            pad.mLastSent = state;
        }
        // WPAD's motor command 1 starts it; anything else stops it. A running
        // motor is refreshed each frame so the controller's timeout never ends it.
        const bool rumble = WPADHostGetMotor(port) == 1 && WPADIsMotorEnabled();
        // mbRumbling still holds the previous frame's answer here, so the frame in which a rumble
        // ends sends one stop at strength 0 and later idle frames send nothing. Each start lasts
        // 100 ms, so the motor also runs out by itself if updates cease.
        if (rumble || pad.mbRumbling)
        {
            SDL_GameControllerRumble(pad.mpController, rumble ? 0xFFFF : 0, rumble ? 0xFFFF : 0, rumble ? 100 : 0);
        }
        pad.mbRumbling = rumble;
    }
}

int32_t VIHostGetGamepadPort(int32_t instance)
{
    for (int32_t port = 1; port < WPAD_MAX_CONTROLLERS; ++port)
    {
        // Free slots hold instance -1, so without the pointer test a lookup of -1 would return a
        // free port.
        if (saPads[port].mpController && saPads[port].mInstance == instance)
        {
            return port;
        }
    }
    return -1;
}

bool VIHostIsGamepadRumbling(int32_t port)
{
    return port > 0 && port < WPAD_MAX_CONTROLLERS && saPads[port].mbRumbling;
}
