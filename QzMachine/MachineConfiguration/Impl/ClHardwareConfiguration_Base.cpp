/*
 * Ties the hardware settings block to its file and fills it from one of two sources, the built-in
 * defaults or a block read from the file. Both paths end in loadCurrentHardwareConfiguration, so
 * the console's own picture and sound settings replace whatever the block held for them.
 */
#include "QzMachine/MachineConfiguration/Impl/ClHardwareConfiguration_Base.h"

#include <cstring>

#include "QzMachine/MachineConfiguration/Impl_WII/ClHardwareConfiguration_WII.h"

InHardwareConfiguration& InHardwareConfiguration::instance()
{
    return *ClHardwareConfiguration_Base::instance();
}

ClHardwareConfiguration_Base* ClHardwareConfiguration_Base::instance()
{
    return ClHardwareConfiguration_WII::instance();
}

ClHardwareConfiguration_Base::ClHardwareConfiguration_Base()
    : ClConfigurationFile(InStorageManager::SAVE_DIR_HARDWARE, &mStoredData)
{
    // Only clears the block: setToDefaults ends in a virtual call that cannot reach the derived
    // class while this base is being built, so the derived constructor calls it instead.
    std::memset(&mStoredData, 0, sizeof(mStoredData));
}

void ClHardwareConfiguration_Base::setToDefaults()
{
    // Clears the padding too, so a save of the defaults writes zeros there.
    std::memset(&mStoredData, 0, sizeof(mStoredData));
    mStoredData.mMagic = scHardwareConfigurationBaseMagic;
    mStoredData.mVersion = scVersion;
    mStoredData.mScanMode = QzHardware::eScanModeNonInterlaced;
    mStoredData.mDisplayType = QzHardware::eDisplayTypeNtsc;
    mStoredData.mAspectRatio = QzHardware::eAspectRatio4x3;
    mStoredData.mSpeakerMode = QzHardware::eSpeakerModeStereo;
    mStoredData.mDateFormat = QzHardware::eDateFormatDefault;
    mStoredData.mTimeFormat = QzHardware::eTimeFormatDefault;
    mStoredData.mMasterVolume = 1.0f;
    mStoredData.mMusicVolume = 1.0f;
    mStoredData.mSfxVolume = 1.0f;
    mStoredData.mSpeechVolume = 1.0f;
    mStoredData.mAmbienceVolume = 1.0f;
    // Has to come last, or the fixed picture and speaker values above would replace the console's.
    loadCurrentHardwareConfiguration();
}

bool ClHardwareConfiguration_Base::isValidLoadBuffer(const void* buffer) const
{
    // Compares the first four bytes, which are 48 43 00 02 in a block that passes.
    return hasMagicAndVersion(buffer, scHardwareConfigurationBaseMagic, scVersion);
}

void ClHardwareConfiguration_Base::takeLoadedBlock(const uint8_t* buffer)
{
    std::memcpy(&mStoredData, buffer, sizeof(mStoredData));
    // The console's settings win over the file's.
    loadCurrentHardwareConfiguration();
}
