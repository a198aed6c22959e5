/*
 * Simulates the controller ports from states that host code sets directly or schedules by frame
 * number. WPADHostAdvanceFrame moves the script on and carries out pending disconnects; KPADRead
 * turns a port's current state into one status and works out pressed and released buttons against
 * the previous read. Motor commands, tuning values and call counts are only stored, to be read
 * back through the host functions. It all lives in one object without a lock, so calls must not
 * overlap between threads.
 */
#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/PAD/WPAD.h"

#include <cstdlib>
#include <cstring>

namespace
{
struct ScriptStep
{
    uint32_t mFrame;
    int32_t mChan;
    WPADHostState mState;
};

// Limits the steps stored since the last reset, since applied steps stay in the table.
constexpr uint32_t scScriptCapacity = 256;

// What the library keeps per port between reads.
struct ChannelWork
{
    // Buttons held at the previous read, from which the next read derives its trigger and release
    // bits.
    uint32_t mLastHold;
    uint32_t mLastClassicHold;
};

struct PadData
{
    WPADHostState maState[WPAD_MAX_CONTROLLERS];
    // Set by WPADDisconnect and carried out by the next frame advance.
    bool maDisconnectPending[WPAD_MAX_CONTROLLERS];
    // -1 until the first motor command, then 0 for stopped or 1 for running.
    int32_t maMotor[WPAD_MAX_CONTROLLERS];
    uint32_t maMotorCount[WPAD_MAX_CONTROLLERS];
    bool mMotorEnabled;
    ScriptStep maScript[scScriptCapacity];
    uint32_t mScriptCount;
    uint32_t mFrame;
    WPADHostRecord mRecord;
    ChannelWork maStaticWork[WPAD_MAX_CONTROLLERS];
    // Points to maStaticWork or to the block KPADInit got from the registered allocator.
    ChannelWork* mpWork;
    // Initialized here because reset() leaves it alone: an installed callback survives
    // WPADHostReset.
    WPADHostFrameCallback mpFrameCallback = nullptr;

    PadData() { reset(); }

    void reset()
    {
        for (int32_t i = 0; i < WPAD_MAX_CONTROLLERS; ++i)
        {
            maState[i] = WPADHostState();
            maDisconnectPending[i] = false;
            maMotor[i] = -1;
            maMotorCount[i] = 0;
            maStaticWork[i] = ChannelWork();
        }
        mMotorEnabled = true;
        mScriptCount = 0;
        mFrame = 0;
        // The allocator pair is saved around the assignment, which replaces the whole record; a
        // registration made before a reset thus still serves the next KPADInit.
        const WPADAlloc alloc = mRecord.mAlloc;
        const WPADFree free = mRecord.mFree;
        mRecord = WPADHostRecord();
        mRecord.mAlloc = alloc;
        mRecord.mFree = free;
        mpWork = maStaticWork;
    }
};

PadData& pad()
{
    static PadData data;
    return data;
}

bool validChan(int32_t chan)
{
    return chan >= 0 && chan < WPAD_MAX_CONTROLLERS;
}

// A channel's two parameters of one kind, kept for the tests to read.
void keepPair(float (&pairs)[WPAD_MAX_CONTROLLERS][2], int32_t chan, float first, float second)
{
    if (validChan(chan))
    {
        pairs[chan][0] = first;
        pairs[chan][1] = second;
    }
}
} // namespace

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free)
{
    pad().mRecord.mAlloc = alloc;
    pad().mRecord.mFree = free;
}

// `type` may be null. A bad port number is answered like an empty port, and a connected port can
// still report an error through its state's mError.
int32_t WPADProbe(int32_t chan, uint32_t* type)
{
    if (!validChan(chan) || !pad().maState[chan].mConnected)
    {
        if (type)
        {
            *type = WPAD_DEV_NOT_FOUND;
        }
        return WPAD_ERR_NO_CONTROLLER;
    }
    const WPADHostState& state = pad().maState[chan];
    if (type)
    {
        *type = state.mDevType;
    }
    return state.mError;
}

void WPADSetAutoSleepTime(uint8_t minutes)
{
    pad().mRecord.mAutoSleepMinutes = minutes;
}

void WPADDisconnect(int32_t chan)
{
    if (validChan(chan))
    {
        // The port stays connected for probes and reads until the next WPADHostAdvanceFrame. The
        // count goes up with each call, even when the port is empty or a disconnect is already
        // pending.
        pad().maDisconnectPending[chan] = true;
        ++pad().mRecord.mDisconnectCount[chan];
    }
}

bool WPADIsMotorEnabled()
{
    return pad().mMotorEnabled;
}

void WPADControlMotor(int32_t chan, uint32_t command)
{
    if (validChan(chan))
    {
        // Any command other than stop counts as running.
        pad().maMotor[chan] = command == WPAD_MOTOR_STOP ? 0 : 1;
        ++pad().maMotorCount[chan];
    }
}

void WPADControlSpeaker(int32_t, uint32_t, void*)
{
}

void KPADInit()
{
    PadData& data = pad();
    ++data.mRecord.mInitCount;
    // The library's per-port records come from the registered allocator when
    // there is one, as the console's library takes all its memory from it.
    if (data.mRecord.mAlloc && !data.mRecord.mpWorkMemory)
    {
        void* block = data.mRecord.mAlloc(sizeof(ChannelWork) * WPAD_MAX_CONTROLLERS);
        if (block)
        {
            // Remembering the block makes a repeated KPADInit reuse it. If the allocator returns
            // null, mpWork keeps its present target and the next init asks again.
            data.mRecord.mpWorkMemory = block;
            data.mpWork = static_cast<ChannelWork*>(block);
        }
    }
    // Clears the button history on each init, so a button held across it is reported as newly
    // pressed by the next read.
    std::memset(static_cast<void*>(data.mpWork), 0, sizeof(ChannelWork) * WPAD_MAX_CONTROLLERS);
}

void KPADReset()
{
    ++pad().mRecord.mResetCount;
}

// Fills only statuses[0] and returns 1 for a valid request, whatever the length; entries after the
// first are left untouched. Each read also updates the port's button history, so a second read of
// the same state shows the buttons held but no longer triggered.
int32_t KPADRead(int32_t chan, KPADStatus* statuses, uint32_t length)
{
    if (!validChan(chan) || !statuses || length == 0)
    {
        return 0;
    }
    PadData& data = pad();
    const WPADHostState& state = data.maState[chan];
    ChannelWork& work = data.mpWork[chan];
    KPADStatus& s = statuses[0];
    std::memset(static_cast<void*>(&s), 0, sizeof(KPADStatus));
    if (!state.mConnected)
    {
        // An empty port still answers, with an error status and no attachment.
        s.mError = WPAD_ERR_NO_CONTROLLER;
        s.mDevType = WPAD_DEV_NOT_FOUND;
        // Forgetting the history here means that buttons held when the controller comes back count
        // as new presses.
        work.mLastHold = 0;
        work.mLastClassicHold = 0;
        return 1;
    }
    s.mHold = state.mButtons;
    // With bits 0011 held before and 0110 now, the trigger is 0100 and the release 0001. Both need
    // the old value, so mLastHold is updated after them.
    s.mTrigger = state.mButtons & ~work.mLastHold;
    s.mRelease = work.mLastHold & ~state.mButtons;
    work.mLastHold = state.mButtons;
    s.mAcc = {state.mAcc[0], state.mAcc[1], state.mAcc[2]};
    s.mPos = {state.mPointer[0], state.mPointer[1]};
    s.mHorizon = {1.0f, 0.0f};
    s.mDevType = state.mDevType;
    s.mError = state.mError;
    s.mPointerValid = state.mPointerValid;
    s.mDataFormat = state.mDataFormat;
    // The extension is a union, so just the part that matches the attachment is written; for other
    // kinds it stays zero from the memset.
    if (state.mDevType == WPAD_DEV_NUNCHUK)
    {
        s.mExtension.mNunchuk.mStick = {state.mStick[0], state.mStick[1]};
        s.mExtension.mNunchuk.mAcc = {state.mNunchukAcc[0], state.mNunchukAcc[1], state.mNunchukAcc[2]};
    }
    else if (state.mDevType == WPAD_DEV_CLASSIC)
    {
        KPADClassicStatus& c = s.mExtension.mClassic;
        c.mHold = state.mClassicButtons;
        c.mTrigger = state.mClassicButtons & ~work.mLastClassicHold;
        c.mRelease = work.mLastClassicHold & ~state.mClassicButtons;
        c.mLeftStick = {state.mLeftStick[0], state.mLeftStick[1]};
        c.mRightStick = {state.mRightStick[0], state.mRightStick[1]};
        c.mLeftTrigger = state.mTriggers[0];
        c.mRightTrigger = state.mTriggers[1];
    }
    // Without a Classic Controller the history drops to 0, so one attached later with buttons down
    // reports them as triggered.
    work.mLastClassicHold = state.mDevType == WPAD_DEV_CLASSIC ? state.mClassicButtons : 0;
    return 1;
}

void KPADSetPosParam(int32_t chan, float playRadius, float sensitivity)
{
    keepPair(pad().mRecord.mPosParam, chan, playRadius, sensitivity);
}

void KPADSetHoriParam(int32_t chan, float playRadius, float sensitivity)
{
    keepPair(pad().mRecord.mHoriParam, chan, playRadius, sensitivity);
}

void KPADSetDistParam(int32_t chan, float playRadius, float sensitivity)
{
    keepPair(pad().mRecord.mDistParam, chan, playRadius, sensitivity);
}

void KPADSetAccParam(int32_t chan, float playRadius, float sensitivity)
{
    keepPair(pad().mRecord.mAccParam, chan, playRadius, sensitivity);
}

void KPADSetBtnRepeat(int32_t chan, float delaySec, float pulseSec)
{
    keepPair(pad().mRecord.mBtnRepeat, chan, delaySec, pulseSec);
}

void KPADEnableAimingMode(int32_t chan)
{
    if (validChan(chan))
    {
        pad().mRecord.mAimingMode[chan] = true;
    }
}

void KPADDisableAimingMode(int32_t chan)
{
    if (validChan(chan))
    {
        pad().mRecord.mAimingMode[chan] = false;
    }
}

// Takes effect for the next read or probe, but does not cancel a pending disconnect or later
// script steps for the port.
void WPADHostSetState(int32_t chan, const WPADHostState& state)
{
    if (validChan(chan))
    {
        pad().maState[chan] = state;
    }
}

WPADHostState WPADHostGetState(int32_t chan)
{
    return validChan(chan) ? pad().maState[chan] : WPADHostState();
}

// Returns false for a bad port or a full script. The capacity is checked first, so a full script
// also refuses a state that would apply at once.
bool WPADHostScheduleState(uint32_t frame, int32_t chan, const WPADHostState& state)
{
    PadData& data = pad();
    if (!validChan(chan) || data.mScriptCount >= scScriptCapacity)
    {
        return false;
    }
    // A frame already reached (frame 0 of a script: the start) takes effect at
    // once; no advance would reach it again.
    if (frame <= data.mFrame)
    {
        data.maState[chan] = state;
        return true;
    }
    data.maScript[data.mScriptCount++] = {frame, chan, state};
    return true;
}

void WPADHostAdvanceFrame()
{
    PadData& data = pad();
    if (data.mpFrameCallback)
    {
        // Runs before the frame number moves, so the callback still reads the old frame; a state
        // it schedules for the following frame is applied within this same advance.
        data.mpFrameCallback();
    }
    ++data.mFrame;
    // Disconnects come before the script, so a step for this frame can connect the port again.
    for (int32_t i = 0; i < WPAD_MAX_CONTROLLERS; ++i)
    {
        if (data.maDisconnectPending[i])
        {
            data.maDisconnectPending[i] = false;
            data.maState[i].mConnected = false;
        }
    }
    // Steps apply in the order they were given, so a later step of the same
    // frame and port wins.
    for (uint32_t i = 0; i < data.mScriptCount; ++i)
    {
        // An exact match is enough: the frame number rises by one per advance, and scheduling
        // never stores a frame already reached.
        if (data.maScript[i].mFrame == data.mFrame)
        {
            data.maState[data.maScript[i].mChan] = data.maScript[i].mState;
        }
    }
}

void WPADHostSetFrameCallback(WPADHostFrameCallback callback)
{
    pad().mpFrameCallback = callback;
}

uint32_t WPADHostGetFrame()
{
    return pad().mFrame;
}

int32_t WPADHostGetMotor(int32_t chan)
{
    // -1 stands both for a bad port and for a port without a motor command since the last reset.
    return validChan(chan) ? pad().maMotor[chan] : -1;
}

uint32_t WPADHostGetMotorCommandCount(int32_t chan)
{
    return validChan(chan) ? pad().maMotorCount[chan] : 0;
}

void WPADHostSetMotorEnabled(bool enabled)
{
    pad().mMotorEnabled = enabled;
}

const WPADHostRecord& WPADHostGetRecord()
{
    // This is a live reference; copy the record to compare values across later calls.
    return pad().mRecord;
}

void WPADHostReset()
{
    pad().reset();
}
