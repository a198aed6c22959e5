#pragma once
#include <cstdint>

// The remote-controller library: four ports, their attachments and motors. On
// the host the controllers are a scripted input source (below); KPAD.h reads it.

constexpr int32_t WPAD_MAX_CONTROLLERS = 4;

// Results of WPADProbe and error codes of statuses.
constexpr int32_t WPAD_ERR_NONE = 0;
constexpr int32_t WPAD_ERR_NO_CONTROLLER = -1;
constexpr int32_t WPAD_ERR_BUSY = -2;
constexpr int32_t WPAD_ERR_TRANSFER = -3;
constexpr int32_t WPAD_ERR_INVALID = -4;
constexpr int32_t WPAD_ERR_CORRUPTED = -7;

// Attachment kinds.
constexpr uint8_t WPAD_DEV_CORE = 0;
constexpr uint8_t WPAD_DEV_NUNCHUK = 1;
constexpr uint8_t WPAD_DEV_CLASSIC = 2;
constexpr uint8_t WPAD_DEV_FUTURE = 251;
constexpr uint8_t WPAD_DEV_NOT_SUPPORTED = 252;
constexpr uint8_t WPAD_DEV_NOT_FOUND = 253;
constexpr uint8_t WPAD_DEV_UNKNOWN = 255;

// Data formats: what a status carries besides the buttons.
constexpr uint8_t WPAD_FMT_CORE = 0;
constexpr uint8_t WPAD_FMT_CORE_ACC = 1;
constexpr uint8_t WPAD_FMT_CORE_ACC_DPD = 2;
constexpr uint8_t WPAD_FMT_NUNCHUK = 3;
constexpr uint8_t WPAD_FMT_NUNCHUK_ACC = 4;
constexpr uint8_t WPAD_FMT_NUNCHUK_ACC_DPD = 5;
constexpr uint8_t WPAD_FMT_CLASSIC = 6;
constexpr uint8_t WPAD_FMT_CLASSIC_ACC = 7;
constexpr uint8_t WPAD_FMT_CLASSIC_ACC_DPD = 8;
constexpr uint8_t WPAD_FMT_CORE_ACC_DPD_FULL = 9;

// Remote buttons (with the Nunchuk's C and Z).
constexpr uint32_t WPAD_BUTTON_LEFT = 0x0001;
constexpr uint32_t WPAD_BUTTON_RIGHT = 0x0002;
constexpr uint32_t WPAD_BUTTON_DOWN = 0x0004;
constexpr uint32_t WPAD_BUTTON_UP = 0x0008;
constexpr uint32_t WPAD_BUTTON_PLUS = 0x0010;
constexpr uint32_t WPAD_BUTTON_2 = 0x0100;
constexpr uint32_t WPAD_BUTTON_1 = 0x0200;
constexpr uint32_t WPAD_BUTTON_B = 0x0400;
constexpr uint32_t WPAD_BUTTON_A = 0x0800;
constexpr uint32_t WPAD_BUTTON_MINUS = 0x1000;
constexpr uint32_t WPAD_BUTTON_Z = 0x2000;
constexpr uint32_t WPAD_BUTTON_C = 0x4000;
constexpr uint32_t WPAD_BUTTON_HOME = 0x8000;

// Classic Controller buttons.
constexpr uint32_t WPAD_CL_BUTTON_UP = 0x0001;
constexpr uint32_t WPAD_CL_BUTTON_LEFT = 0x0002;
constexpr uint32_t WPAD_CL_TRIGGER_ZR = 0x0004;
constexpr uint32_t WPAD_CL_BUTTON_X = 0x0008;
constexpr uint32_t WPAD_CL_BUTTON_A = 0x0010;
constexpr uint32_t WPAD_CL_BUTTON_Y = 0x0020;
constexpr uint32_t WPAD_CL_BUTTON_B = 0x0040;
constexpr uint32_t WPAD_CL_TRIGGER_ZL = 0x0080;
constexpr uint32_t WPAD_CL_TRIGGER_R = 0x0200;
constexpr uint32_t WPAD_CL_BUTTON_PLUS = 0x0400;
constexpr uint32_t WPAD_CL_BUTTON_HOME = 0x0800;
constexpr uint32_t WPAD_CL_BUTTON_MINUS = 0x1000;
constexpr uint32_t WPAD_CL_TRIGGER_L = 0x2000;
constexpr uint32_t WPAD_CL_BUTTON_DOWN = 0x4000;
constexpr uint32_t WPAD_CL_BUTTON_RIGHT = 0x8000;

constexpr uint32_t WPAD_MOTOR_STOP = 0;
constexpr uint32_t WPAD_MOTOR_RUMBLE = 1;

// The library's memory: allocate answers null when refused, free answers
// nonzero when it took the block back.
typedef void* (*WPADAlloc)(uint32_t size);
typedef int32_t (*WPADFree)(void* block);
void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free);

// WPAD_ERR_NO_CONTROLLER when the port is empty, else the controller's error
// code; `type`, when given, receives the attachment kind.
int32_t WPADProbe(int32_t chan, uint32_t* type);
void WPADSetAutoSleepTime(uint8_t minutes);
// The remote drops its connection at the next frame of the input source.
void WPADDisconnect(int32_t chan);
// The system setting for rumble.
bool WPADIsMotorEnabled();
void WPADControlMotor(int32_t chan, uint32_t command);
void WPADControlSpeaker(int32_t chan, uint32_t command, void* callback);

// ---- Host: the scripted input source ----

// What the controller in a port reports. A default state is an empty port.
struct WPADHostState
{
    bool mConnected = false;
    int8_t mError = 0;                // WPAD_ERR_*, reported by statuses and WPADProbe
    uint8_t mDevType = WPAD_DEV_CORE; // attachment kind
    uint8_t mDataFormat = WPAD_FMT_CORE_ACC_DPD;
    uint32_t mButtons = 0;              // WPAD_BUTTON_*
    float mAcc[3] = {0.0f, 0.0f, 0.0f}; // remote acceleration, g
    float mPointer[2] = {0.0f, 0.0f};   // -1.0 to 1.0 across the screen
    int8_t mPointerValid = 0;           // above 0 while the pointer sees the screen
    float mStick[2] = {0.0f, 0.0f};     // Nunchuk stick
    float mNunchukAcc[3] = {0.0f, 0.0f, 0.0f};
    uint32_t mClassicButtons = 0;       // WPAD_CL_*
    float mLeftStick[2] = {0.0f, 0.0f}; // Classic Controller sticks
    float mRightStick[2] = {0.0f, 0.0f};
    float mTriggers[2] = {0.0f, 0.0f}; // Classic Controller left, right: 0.0 to 1.0
};

// The port's state from now on (chan 0 to 3).
void WPADHostSetState(int32_t chan, const WPADHostState& state);
WPADHostState WPADHostGetState(int32_t chan);

// A per-frame script: the state takes effect when WPADHostAdvanceFrame reaches
// `frame` (frames count from 0, the first advance reaches frame 1); a frame
// already reached (0 at the start) takes effect at once. False when the script
// is full (256 steps) or the port is out of range.
bool WPADHostScheduleState(uint32_t frame, int32_t chan, const WPADHostState& state);
// The script as text, one step per line: "<frame> <port> <words...>" with the
// words "none" (empty port), "remote", "nunchuk", "classic", "error=<code>",
// "format=<n>", "pointer=<x>,<y>" (also makes the pointer valid), "acc=<x>,<y>,<z>",
// "stick=<x>,<y>", "fsacc=<x>,<y>,<z>", "lstick=<x>,<y>", "rstick=<x>,<y>",
// "triggers=<l>,<r>" and button names ("a", "b", "1", "2", "plus", "minus",
// "home", "up", "down", "left", "right", "c", "z", and "cl_a" ... for the
// Classic Controller). Each step is a whole state. Empty lines and lines starting
// with '#' are skipped. False, with nothing scheduled, at the first bad line;
// `error`, when given, then names the line (from 1) and what is wrong with it.
struct WPADHostScriptError
{
    uint32_t mLine = 0;
    char maReason[128] = {};
};
bool WPADHostLoadScript(const char* text, WPADHostScriptError* error = nullptr);
// The library's fixed point, once per frame on the main thread: the frame
// counter moves on, scheduled states and pending disconnects take effect.
void WPADHostAdvanceFrame();
uint32_t WPADHostGetFrame();
// What runs first at every frame point (the window hands its input on there,
// also in the loops that keep frames of their own); null for none.
typedef void (*WPADHostFrameCallback)();
void WPADHostSetFrameCallback(WPADHostFrameCallback callback);

// Rumble as the library was told: the last motor command of the port (-1 before
// any) and the number of commands.
int32_t WPADHostGetMotor(int32_t chan);
uint32_t WPADHostGetMotorCommandCount(int32_t chan);
// The system setting that WPADIsMotorEnabled reports (default on).
void WPADHostSetMotorEnabled(bool enabled);

// What the library was set up with, for tests.
struct WPADHostRecord
{
    WPADAlloc mAlloc;
    WPADFree mFree;
    void* mpWorkMemory; // taken through the registered allocator by KPADInit
    uint32_t mInitCount;
    uint32_t mResetCount;
    uint8_t mAutoSleepMinutes;
    uint32_t mDisconnectCount[WPAD_MAX_CONTROLLERS];
    float mPosParam[WPAD_MAX_CONTROLLERS][2];
    float mHoriParam[WPAD_MAX_CONTROLLERS][2];
    float mDistParam[WPAD_MAX_CONTROLLERS][2];
    float mAccParam[WPAD_MAX_CONTROLLERS][2];
    float mBtnRepeat[WPAD_MAX_CONTROLLERS][2];
    bool mAimingMode[WPAD_MAX_CONTROLLERS];
};
const WPADHostRecord& WPADHostGetRecord();

// Empty ports, no script, frame 0, motors never commanded, motor setting on, a
// clean record (the registered allocator is kept).
void WPADHostReset();
