/*
 * Keeps contrast, brightness and gamma in a big-endian block with the same layout as the file, and
 * answers the rest of the video interface with fixed values or the display's state. Setters for
 * the picture controls write into the block, and save hands that block to the file machinery.
 * Setters for the video mode and texture filtering ignore their argument and return false.
 */
#pragma once
#include <cstdint>

#include "QzMachine/MachineConfiguration/Impl/ClConfigurationFile.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMath/QzBE.h"

// "video.cfg": contrast, brightness and gamma, with their defaults and file.
class ClVideoConfiguration_Base final : public InVideoConfiguration, public ClConfigurationFile
{
public:
    static constexpr uint16_t scVideoConfigurationBaseMagic = 0x5643; // "VC"
    // A file with any other version is refused and the defaults are set, so raise this whenever
    // the fields below move or change meaning.
    static constexpr uint16_t scVersion = 3;
    // Readers take this much of the file; the writer writes all 512 bytes.
    static constexpr unsigned int scStoredBytes = 508;

    // The host block holds the whole 512 bytes the writer writes (the last
    // four stay zero) rather than letting the write read past it.
    struct StoredData
    {
        // Magic and version must stay first, since hasMagicAndVersion looks for them at the start
        // of the block.
        QzBE<uint16_t> mMagic;
        QzBE<uint16_t> mVersion;
        QzBE<float> mContrast;
        QzBE<float> mBrightness;
        QzBE<float> mGamma;
        // Two 16-bit values and three floats take 16 bytes, and 16 + 496 = 512. A float added
        // above must take four bytes from here, or the assertion below fails.
        uint8_t maPad[496];
    };
    static_assert(sizeof(StoredData) == scStorageSize);

    static ClVideoConfiguration_Base* instance();

    // Forwards by qualified name, because the interface and the file class both declare load and
    // save and an unqualified call would come straight back here.
    bool load() override { return ClConfigurationFile::load(); }
    bool save() override { return ClConfigurationFile::save(); }
    bool isFullscreen() const override { return true; }
    QzHardware::eAspectRatio getAspectRatio() const override;
    float getRefreshRate() const override;
    unsigned int getWidth() const override;
    unsigned int getHeight() const override;
    bool get16x9() const override;
    bool setFullscreen(bool) override { return false; }
    bool setRefreshRate(float) override { return false; }
    bool setResolution(unsigned int, unsigned int) override { return false; }
    bool set16x9(bool) override { return false; }
    // A bias of 0 and a scale of 1 are the neutral values, which leave texture detail and size
    // unchanged.
    float getTextureLodBias() const override { return 0.0f; }
    float getTextureScaleFactor() const override { return 1.0f; }
    QzHardware::eFilteringMode getTextureFilteringMode() const override { return QzHardware::eFilteringModeDefault; }
    bool setTextureLodBias(float) override { return false; }
    bool setTextureScaleFactor(float) override { return false; }
    bool setFilteringMode(QzHardware::eFilteringMode) override { return false; }
    float getGamma() const override { return mStoredData.mGamma; }
    float getBrightness() const override { return mStoredData.mBrightness; }
    float getContrast() const override { return mStoredData.mContrast; }
    bool setGamma(float gamma) override { return setValue(mStoredData.mGamma, gamma); }
    bool setBrightness(float brightness) override { return setValue(mStoredData.mBrightness, brightness); }
    bool setContrast(float contrast) override { return setValue(mStoredData.mContrast, contrast); }
    float getMinGamma() const override { return 0.9f; }
    float getMaxGamma() const override { return 1.7f; }
    float getMinBrightness() const override { return -0.1f; }
    float getMaxBrightness() const override { return 0.1f; }
    float getMinContrast() const override { return 0.8f; }
    float getMaxContrast() const override { return 1.2f; }

    const void* getStoredDataPointer() const override { return &mStoredData; }
    unsigned int getStorageSize() const override { return scStorageSize; }
    void setToDefaults() override;
    bool isValidLoadBuffer(const void* buffer) const override;

private:
    ClVideoConfiguration_Base();

    void takeLoadedBlock(const uint8_t* buffer) override;
    // One body for the three controls: the field is passed by reference, and the assignment stores
    // the value big-endian. Nothing is written to the file until save is called.
    static bool setValue(QzBE<float>& field, float value)
    {
        field = value;
        return true;
    }

    StoredData mStoredData;
};
