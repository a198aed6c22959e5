#pragma once
#include <cstdint>

#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMath/QzBE.h"

// "hardware.cfg": the stored block with its defaults.
class ClHardwareConfiguration_Base : public InHardwareConfiguration
{
public:
    static constexpr uint16_t scHardwareConfigurationBaseMagic = 0x4843; // "HC"
    static constexpr uint16_t scVersion = 2;
    static constexpr unsigned int scStorageSize = 512;

    struct StoredData
    {
        QzBE<uint16_t> mMagic;
        QzBE<uint16_t> mVersion;
        QzBE<int32_t> mScanMode;
        QzBE<int32_t> mDisplayType;
        QzBE<int32_t> mAspectRatio;
        QzBE<int32_t> mSpeakerMode;
        QzBE<int32_t> mDateFormat;
        QzBE<int32_t> mTimeFormat;
        QzBE<float> mMasterVolume;
        QzBE<float> mMusicVolume;
        QzBE<float> mSfxVolume;
        QzBE<float> mSpeechVolume;
        QzBE<float> mAmbienceVolume;
        uint8_t maPad[464];
    };
    static_assert(sizeof(StoredData) == scStorageSize);

    static ClHardwareConfiguration_Base* instance();

    const void* getStoredDataPointer() const override { return &mStoredData; }
    unsigned int getStorageSize() const override { return scStorageSize; }
    void setToDefaults();

    ClHardwareConfiguration_Base();

protected:
    StoredData mStoredData;
};
