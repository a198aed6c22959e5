#pragma once
#include <cstdint>

#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMath/QzBE.h"

// "video.cfg": the stored block with its defaults.
class ClVideoConfiguration_Base : public InVideoConfiguration
{
public:
    static constexpr uint16_t scVideoConfigurationBaseMagic = 0x5643; // "VC"
    static constexpr uint16_t scVersion = 3;
    static constexpr unsigned int scStorageSize = 512;

    // Readers take the first 508 bytes; the writer writes all 512, so the host
    // block holds the last four (zero) too rather than reading past it.
    struct StoredData
    {
        QzBE<uint16_t> mMagic;
        QzBE<uint16_t> mVersion;
        QzBE<float> mContrast;
        QzBE<float> mBrightness;
        QzBE<float> mGamma;
        uint8_t maPad[496];
    };
    static_assert(sizeof(StoredData) == scStorageSize);

    static ClVideoConfiguration_Base* instance();

    const void* getStoredDataPointer() const override { return &mStoredData; }
    unsigned int getStorageSize() const override { return scStorageSize; }
    void setToDefaults();
    float getGamma() const override { return mStoredData.mGamma; }
    bool setGamma(float gamma) override
    {
        mStoredData.mGamma = gamma;
        return true;
    }

    ClVideoConfiguration_Base();

protected:
    StoredData mStoredData;
};
