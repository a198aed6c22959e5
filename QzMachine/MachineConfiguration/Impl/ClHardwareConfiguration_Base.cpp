#include "QzMachine/MachineConfiguration/Impl/ClHardwareConfiguration_Base.h"

#include <cstring>

InHardwareConfiguration& InHardwareConfiguration::instance()
{
    return *ClHardwareConfiguration_Base::instance();
}

ClHardwareConfiguration_Base* ClHardwareConfiguration_Base::instance()
{
    static ClHardwareConfiguration_Base sInstance;
    return &sInstance;
}

ClHardwareConfiguration_Base::ClHardwareConfiguration_Base()
{
    setToDefaults();
}

void ClHardwareConfiguration_Base::setToDefaults()
{
    std::memset(&mStoredData, 0, sizeof(mStoredData));
    mStoredData.mMagic = scHardwareConfigurationBaseMagic;
    mStoredData.mVersion = scVersion;
    mStoredData.mScanMode = 1;
    mStoredData.mDisplayType = 0;
    mStoredData.mAspectRatio = 1;
    mStoredData.mSpeakerMode = 2;
    mStoredData.mDateFormat = 3;
    mStoredData.mTimeFormat = 1;
    mStoredData.mMasterVolume = 1.0f;
    mStoredData.mMusicVolume = 1.0f;
    mStoredData.mSfxVolume = 1.0f;
    mStoredData.mSpeechVolume = 1.0f;
    mStoredData.mAmbienceVolume = 1.0f;
}
