#pragma once
#include <cstdint>

#include "HostSdk/PAD/KPAD.h"

// The HOME-button menu stand-in: our own small menu of three choices - back to
// the game, back to the system menu, reset - over a dimmed screen. The remotes
// drive it: up and down (or the pointer, as it moves) pick a choice, A takes
// it, HOME or B goes back to the game. It reads none of the data it is
// handed; the driver's record keeps their places.
struct HBMDataInfo
{
    const void* mpLayoutData;
    const void* mpSpeakerData;
    const void* mpConfigData;
    const void* mpTextData;
    void* mpMemory;
    int (*mpSoundCallback)(int event, int id);
    int32_t mBackFlag;
    int32_t mRegion;
    int32_t mCursor;
    int32_t mMessageFlag;
    int32_t mConfigCount;
    uint32_t mMemorySize;
    float mFrameDelay;
    float mAdjustX;
    float mAdjustY;
    int32_t mReserved;
};

struct HBMKPadData
{
    const KPADStatus* mpKpad;
    float mPosX;
    float mPosY;
    uint32_t mDevType;
};

struct HBMControllerData
{
    HBMKPadData maWiiCon[4];
};

enum HBMSelectBtnNum : int32_t
{
    HBM_SELECT_NULL = -1,
    HBM_SELECT_BACK = 0,
    HBM_SELECT_HOMEMENU = 1,
    HBM_SELECT_RESET = 2,
};

void HBMCreate(const HBMDataInfo* info);
void HBMDelete();
void HBMInit();
// HBM_SELECT_NULL (negative) while the menu stays open, else the choice taken.
int32_t HBMCalc(const HBMControllerData* controllers);
// Draws in the caller's orthographic projection (608 x 456 units round the
// centre, 832 wide on a 16:9 display): the bars in the caller's
// position-and-colour vertex format, then their labels in the boot-ROM font,
// which leave a textured format, blending and no depth test set.
void HBMDraw();
int32_t HBMGetSelectBtnNum();
void HBMSetAdjustFlag(bool adjust);
void HBMCreateMemorySound(const void* soundData, void* memory, uint32_t size);
void HBMDeleteSound();
void HBMUpdateSound();

// Host: the choice under the highlight, and whether the menu was created and is open.
int32_t HBMHostGetHighlight();
bool HBMHostIsOpen();
