#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the keyboard and game controllers drive, as a small text file with the
// defaults built in (tarvo --input-map FILE). One entry a line, '#' starts a
// comment:
//   key SCANCODE TARGET    an SDL scancode name ("Space", "W", "Left";
//                          '_' for a space: "Left_Shift") and a remote button
//                          (A B 1 2 PLUS MINUS HOME UP DOWN LEFT RIGHT), a
//                          Nunchuk button (C Z), a Nunchuk stick direction
//                          (STICK_UP STICK_DOWN STICK_LEFT STICK_RIGHT), WALK
//                          (held, the stick keys push it half way) or SHAKE
//   gamepads classic|nunchuk   what each game controller plays as
// A file that binds any key replaces the default keys.
struct VIHostKeyBinding
{
    int mScancode;
    uint32_t mButtons; // WPAD_BUTTON_*
    int8_t mStickX;
    int8_t mStickY;
    bool mShake;
    bool mWalk;
};

struct VIHostInputMap
{
    std::vector<VIHostKeyBinding> mKeys;
    // Game controllers as Classic controllers, or as remotes with a Nunchuk.
    bool mbGamepadsClassic = true;
};

// The map in use; the defaults until VIHostLoadInputMap succeeds.
const VIHostInputMap& VIHostGetInputMap();
// False, with the line's number and what is wrong in `error`, when a line is
// not understood; the map in use is then unchanged.
bool VIHostLoadInputMap(const char* text, std::string& error);
// The built-in map's text (the README lists it).
const char* VIHostDefaultInputMap();
