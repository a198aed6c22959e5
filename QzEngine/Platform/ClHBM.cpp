/*
 * Keeps one static record for the HOME-button menu and drives the HBM library with it. initialize
 * fills the record and allocates both work areas; initAssets adds the menu data and creates the
 * menu, or else start creates it without data. After start, tick runs once a frame until it
 * returns false, and stop then undoes start's gamma override, audio pause and cancelled speaker
 * alarm. Cursor positions stay in the record between ticks, because the Classic Controller moves
 * them in steps.
 */
#include "QzEngine/Platform/ClHBM.h"

#include "HostSdk/OS/OSAlarm.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"

#include <algorithm>
#include <cstring>

#include "HostSdk/OS/OSReset.h"
#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/SC/SC.h"
#include "HostSdk/VI/VI.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClGraphics.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr int scChannels = 4;
constexpr uint32_t scStatusesPerChannel = 16;

struct ClHBMData
{
    HBMDataInfo mInfo = {};
    HBMControllerData mControllers = {};
    // The controller record points into this array, so it has to outlive the call that fills it.
    KPADStatus maKpads[scChannels][scStatusesPerChannel] = {};
    void* mpSoundMemory = nullptr;
    const void* mpSpeakerData = nullptr;
    bool mbDrawWide = false;
    // True only while a pause made by start is in force; stop lifts no other pause.
    bool mbAudioPaused = false;
    bool mbCreated = false;
};
ClHBMData sData;

float clampUnit(float value)
{
    return std::clamp(value, -1.0f, 1.0f);
}
} // namespace

void ClHBM::initialize()
{
    sData.mbDrawWide = ClDisplay::is16x9();
    sData.mInfo.mpMemory = ClMemory::permanentAllocate(scWorkMemorySize, 128);
    sData.mInfo.mpSoundCallback = &ClPlatform_WII::soundCallback;
    sData.mInfo.mBackFlag = 1;
    sData.mInfo.mCursor = 0;
    sData.mInfo.mMessageFlag = 0;
    sData.mInfo.mMemorySize = scWorkMemorySize;
    const uint32_t format = VIGetTvFormat();
    sData.mInfo.mFrameDelay = format == 1 || format == 4 ? 1.2f : 1.0f;
    // 416 / 304, the ratio of the wide to the narrow half width in ClPlatform_WII::initProjection.
    sData.mInfo.mAdjustX = sData.mbDrawWide ? 1.3684211f : 1.0f;
    sData.mInfo.mAdjustY = 1.0f;
    sData.mInfo.mReserved = 0;
    sData.mpSoundMemory = ClMemory::permanentAllocate(scSoundMemorySize, 32);
    if (!sData.mInfo.mpMemory || !sData.mpSoundMemory)
    {
        ClDevConsole::printf("ClHBM: {rERROR}: no memory for the HOME-button menu\n");
    }
}

void ClHBM::initAssets(void* csw, void*, void* arcButton, void* arcSpeaker, void* brsSpeaker, void* txtMenu)
{
    // Only pointers are kept, so the data must stay loaded for as long as the menu can open.
    // initialize has to come first: HBMCreate finds its work memory in the same record.
    sData.mInfo.mpLayoutData = arcButton;
    sData.mInfo.mpSpeakerData = arcSpeaker;
    sData.mInfo.mpConfigData = csw;
    sData.mInfo.mpTextData = txtMenu;
    sData.mInfo.mRegion = SCGetLanguage();
    sData.mInfo.mConfigCount = 64;
    HBMCreate(&sData.mInfo);
    HBMSetAdjustFlag(true);
    sData.mpSpeakerData = brsSpeaker;
    sData.mbCreated = true;
}

void ClHBM::start()
{
    ClDisplay::setForceNoGamma(true);
    sData.mbAudioPaused = false;
    // When the game had paused the audio already, the flag stays false and the pause outlasts the
    // menu.
    if (!ClAudio::isMasterPaused())
    {
        ClAudio::masterPause(true);
        sData.mbAudioPaused = true;
    }
    SCInit();
    // The settings are read asynchronously after SCInit; this holds the thread until they are
    // ready.
    while (SCCheckStatus() != SC_STATUS_READY)
    {
    }
    for (int channel = 0; channel < scChannels; ++channel)
    {
        KPADEnableAimingMode(channel);
    }
    // The menu plays its own sound through the speakers while it is open.
    OSCancelAlarm(ClAudioMachine_Wii_AX::getSpeakerAlarm());
    for (int channel = 0; channel < scChannels; ++channel)
    {
        HBMKPadData& pad = sData.mControllers.maWiiCon[channel];
        pad.mPosX = 0.0f;
        pad.mPosY = 0.0f;
        pad.mDevType = 0;
    }
    // The host's menu needs none of the menu data, so it opens even where the
    // disc holds none.
    if (!sData.mbCreated)
    {
        HBMCreate(&sData.mInfo);
        HBMSetAdjustFlag(true);
        sData.mbCreated = true;
    }
    // Made anew on each opening, since tick deletes the sound as soon as a choice is made.
    HBMCreateMemorySound(sData.mpSpeakerData, sData.mpSoundMemory, scSoundMemorySize);
    HBMInit();
    ClAudio::tick();
}

// Pad and stick add up within one call, and x and y stay within -1 to 1. The result is true even
// when the clamp leaves the cursor in place, so a pointer cannot take it over while the pad is
// held at an edge.
bool ClHBM::moveCursor(uint32_t classicHeld, float stickX, float stickY, float& x, float& y)
{
    bool moved = true;
    // Keeps the four direction bits only. Opposite directions such as 0x4001, and three or more at
    // once, match no case and do not move the cursor.
    switch (classicHeld & 0xC003u)
    {
    case 0x0001:
        y -= scPadStep;
        break;
    case 0x0002:
        x -= scPadStep;
        break;
    case 0x0003:
        // The diagonal step is the straight step times about 0.7071, so the cursor travels equally
        // far in every direction.
        x -= scPadDiagonalStep;
        y -= scPadDiagonalStep;
        break;
    case 0x4000:
        y += scPadStep;
        break;
    case 0x4002:
        y += scPadDiagonalStep;
        x -= scPadDiagonalStep;
        break;
    case 0x8000:
        x += scPadStep;
        break;
    case 0x8001:
        y -= scPadDiagonalStep;
        x += scPadDiagonalStep;
        break;
    case 0xC000:
        x += scPadDiagonalStep;
        y += scPadDiagonalStep;
        break;
    default:
        moved = false;
        break;
    }
    if (moved)
    {
        x = clampUnit(x);
        y = clampUnit(y);
    }
    // A deflection of 1.0 gives 1 / 28.444445 = 0.03515625, the same as one pad step; 0.5 gives
    // half of that.
    const float sx = clampUnit(stickX / scStickScale);
    const float sy = clampUnit(stickY / scStickScale);
    if (sx != 0.0f || sy != 0.0f)
    {
        x = clampUnit(x + sx);
        // Stick y is subtracted: a positive value moves the cursor the way pad bit 0x0001 does.
        y = clampUnit(y - sy);
        moved = true;
    }
    return moved;
}

void ClHBM::updateControllerData()
{
    for (int channel = 0; channel < scChannels; ++channel)
    {
        HBMKPadData& pad = sData.mControllers.maWiiCon[channel];
        uint32_t type = 0;
        const int32_t probe = WPADProbe(channel, &type);
        pad.mDevType = type;
        KPADRead(channel, sData.maKpads[channel], scStatusesPerChannel);
        // The listed errors still count as a connected remote. With any other, the menu sees no
        // remote on this channel, and its cursor keeps the last position.
        if (probe != WPAD_ERR_NONE && probe != WPAD_ERR_BUSY && probe != WPAD_ERR_TRANSFER &&
            probe != WPAD_ERR_INVALID && probe != WPAD_ERR_CORRUPTED)
        {
            pad.mpKpad = nullptr;
            continue;
        }
        // KPADRead puts the newest sample first.
        const KPADStatus& status = sData.maKpads[channel][0];
        pad.mpKpad = &status;
        const KPADClassicStatus& classic = status.mExtension.mClassic;
        // The extension data is read as a Classic Controller's only after the device type has
        // confirmed it.
        const bool classicMoved =
            status.mDevType == WPAD_DEV_CLASSIC &&
            moveCursor(classic.mHold, classic.mLeftStick.x, classic.mLeftStick.y, pad.mPosX, pad.mPosY);
        // The pointer gives an absolute position, which replaces whatever the pad or stick had
        // added up.
        if (!classicMoved && status.mPointerValid > 0)
        {
            pad.mPosX = status.mPos.x;
            pad.mPosY = status.mPos.y;
        }
        if (status.mTrigger == WPAD_BUTTON_1)
        {
            VISetBlack(false);
            VIFlush();
        }
    }
}

bool ClHBM::tick()
{
    updateControllerData();
    // A negative result means no choice has been made yet, so the menu stays open.
    if (HBMCalc(&sData.mControllers) < 0)
    {
        HBMUpdateSound();
        return true;
    }
    HBMDeleteSound();
    switch (HBMGetSelectBtnNum())
    {
    case HBM_SELECT_BACK:
        return false;
    case HBM_SELECT_HOMEMENU:
        // VI settings take effect at a retrace after the flush, hence the wait before leaving for
        // the system menu.
        VISetGamma(10);
        VIFlush();
        VIWaitForRetrace();
        OSReturnToMenu();
    case HBM_SELECT_RESET:
        OSRestart(0);
    default:
        HBMUpdateSound();
        return true;
    }
}

void ClHBM::stop()
{
    ClGraphics::setSystemDefaults();
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 0});
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetChanCtrl(GXChannelID(5), false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    // Restarts the alarm that start cancelled, so the game's own speaker sound runs again.
    OSSetPeriodicAlarm(ClAudioMachine_Wii_AX::getSpeakerAlarm(), OSGetTime(), ClAudioMachine_Wii_AX::getSpeakerPeriod(),
                       ClAudioMachine_Wii_AX::AXUpdateRemoteSpeaker);
    if (sData.mbAudioPaused)
    {
        ClAudio::masterPause(false);
        sData.mbAudioPaused = false;
    }
    ClDisplay::setForceNoGamma(false);
}

const HBMDataInfo& ClHBM::getInfo()
{
    return sData.mInfo;
}

const HBMControllerData& ClHBM::getControllerData()
{
    return sData.mControllers;
}

bool ClHBM::isAudioPausedByMenu()
{
    return sData.mbAudioPaused;
}
