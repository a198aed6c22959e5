#pragma once
#include <cstdint>

#include "HostSdk/PAD/WPAD.h"

// The controller library's processed reads: one status per sample of a port,
// newest first. The layout keeps the console's byte offsets that callers read
// directly (the trigger word, the pointer, the pointer-valid count, the Classic
// Controller part).

struct KPADVec2
{
    float x;
    float y;
};

struct KPADVec3
{
    float x;
    float y;
    float z;
};

struct KPADNunchukStatus
{
    KPADVec2 mStick;
    KPADVec3 mAcc;
    float mAccValue;
    float mAccSpeed;
};

struct KPADClassicStatus
{
    uint32_t mHold;
    uint32_t mTrigger;
    uint32_t mRelease;
    KPADVec2 mLeftStick;
    KPADVec2 mRightStick;
    float mLeftTrigger; // 0.0 released to 1.0 fully pressed
    float mRightTrigger;
};

struct KPADStatus
{
    uint32_t mHold; // remote buttons (and the Nunchuk's C and Z), WPAD_BUTTON_*
    uint32_t mTrigger;
    uint32_t mRelease;
    KPADVec3 mAcc;
    float mAccValue;
    float mAccSpeed;
    KPADVec2 mPos; // pointer, -1.0 to 1.0 across the screen
    KPADVec2 mVec;
    float mSpeed;
    KPADVec2 mHorizon;
    KPADVec2 mHoriVec;
    float mHoriSpeed;
    float mDist;
    float mDistVec;
    float mDistSpeed;
    KPADVec2 mAccVertical;
    uint8_t mDevType;     // attachment kind, WPAD_DEV_*
    int8_t mError;        // WPAD_ERR_*
    int8_t mPointerValid; // markers seen by the pointer; above 0 when it points at the screen
    uint8_t mDataFormat;  // WPAD_FMT_*
    union
    {
        KPADNunchukStatus mNunchuk;
        KPADClassicStatus mClassic;
    } mExtension;
};
static_assert(sizeof(KPADStatus) == 132);
static_assert(__builtin_offsetof(KPADStatus, mTrigger) == 4);
static_assert(__builtin_offsetof(KPADStatus, mPos) == 32);
static_assert(__builtin_offsetof(KPADStatus, mPointerValid) == 94);
static_assert(__builtin_offsetof(KPADStatus, mExtension) == 96);
static_assert(__builtin_offsetof(KPADClassicStatus, mLeftStick) == 12);

void KPADInit();
void KPADReset();
// Fills up to `length` statuses of the port, newest first, and returns how many.
int32_t KPADRead(int32_t chan, KPADStatus* statuses, uint32_t length);

// Tuning of the processed values; recorded by the host library.
void KPADSetPosParam(int32_t chan, float playRadius, float sensitivity);
void KPADSetHoriParam(int32_t chan, float playRadius, float sensitivity);
void KPADSetDistParam(int32_t chan, float playRadius, float sensitivity);
void KPADSetAccParam(int32_t chan, float playRadius, float sensitivity);
void KPADSetBtnRepeat(int32_t chan, float delaySec, float pulseSec);
void KPADEnableAimingMode(int32_t chan);
void KPADDisableAimingMode(int32_t chan);
