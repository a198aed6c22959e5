/*
 * Supplies what the base class leaves open: the single instance, the clock, and the settings read
 * from the console. The video flags come from ClWii and the rest from the system settings, and
 * they are copied into the stored block whenever defaults are set or a file is loaded. A change
 * made on the console in between shows only after the next such copy.
 */
#include "QzMachine/MachineConfiguration/Impl_WII/ClHardwareConfiguration_WII.h"

#include "HostSdk/OS/OSTime.h"
#include "HostSdk/SC/SC.h"
#include "QzMachine/Wii/ClWii.h"

ClHardwareConfiguration_WII* ClHardwareConfiguration_WII::instance()
{
    static ClHardwareConfiguration_WII sInstance;
    return &sInstance;
}

ClHardwareConfiguration_WII::ClHardwareConfiguration_WII()
{
    // Called here rather than in the base constructor because loadCurrentHardwareConfiguration now
    // resolves to this class.
    setToDefaults();
}

ClTimestamp ClHardwareConfiguration_WII::getCurrentTime() const
{
    OSCalendarTime time = {};
    OSTicksToCalendarTime(OSGetTime(), &time);
    // The calendar counts months from 0, so January arrives as 0 and is passed on as 1.
    return ClTimestamp(unsigned(time.year), unsigned(time.mon + 1), unsigned(time.mday), unsigned(time.hour),
                       unsigned(time.min), unsigned(time.sec), 0);
}

void ClHardwareConfiguration_WII::loadCurrentHardwareConfiguration()
{
    mStoredData.mScanMode =
        ClWii::smIsNonInterlaced ? QzHardware::eScanModeNonInterlaced : QzHardware::eScanModeInterlaced;
    mStoredData.mDisplayType = ClWii::smIsPal ? QzHardware::eDisplayTypePal : QzHardware::eDisplayTypeNtsc;
    mStoredData.mAspectRatio =
        SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? QzHardware::eAspectRatio16x9 : QzHardware::eAspectRatio4x3;
    switch (SCGetSoundMode())
    {
    case SC_SOUND_MODE_MONO:
        mStoredData.mSpeakerMode = QzHardware::eSpeakerModeMono;
        break;
    case SC_SOUND_MODE_SURROUND:
        mStoredData.mSpeakerMode = QzHardware::eSpeakerModeSurround;
        break;
    // Stereo, and any mode not listed above, ends up here.
    default:
        mStoredData.mSpeakerMode = QzHardware::eSpeakerModeStereo;
        break;
    }
}
