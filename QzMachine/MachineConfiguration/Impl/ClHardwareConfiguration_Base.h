/*
 * Holds the hardware settings in one 512-byte big-endian block that serves both as the live state
 * and as the image of the file. Getters decode a field at each call and the volume setters encode
 * into it, so a save needs no separate packing step. The class joins the settings interface to the
 * file machinery: load and save forward to the latter, which calls back through isValidLoadBuffer,
 * takeLoadedBlock and setToDefaults. The clock and the console's current settings are left to a
 * derived class.
 */
#pragma once
#include <cstdint>

#include "QzMachine/MachineConfiguration/Impl/ClConfigurationFile.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMath/QzBE.h"

// "hardware.cfg": the stored block, its defaults and its file.
class ClHardwareConfiguration_Base : public InHardwareConfiguration, public ClConfigurationFile
{
public:
    static constexpr uint16_t scHardwareConfigurationBaseMagic = 0x4843; // "HC"
    // Raise this when the layout of StoredData changes: a file with another number is then refused
    // and the defaults are set, rather than its bytes being read into the wrong fields.
    static constexpr uint16_t scVersion = 2;

    // The order and size of the fields are the file format. QzBE keeps each value big-endian in
    // memory, so the block can be copied to and from the file as raw bytes.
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
        // Fills the block up to 512 bytes: 4 for magic and version, 24 for six integers and 20 for
        // five floats make 48, and 48 + 464 = 512. A new four-byte field must take four bytes from
        // here.
        uint8_t maPad[464];
    };
    static_assert(sizeof(StoredData) == scStorageSize);

    // The console's configuration, built on first use.
    static ClHardwareConfiguration_Base* instance();

    // Both bases declare load and save, so these overrides settle which one a call means. The
    // qualified name is needed, as a plain load() here would call itself without end.
    bool load() override { return ClConfigurationFile::load(); }
    bool save() override { return ClConfigurationFile::save(); }
    // Both conversions leave the time as it is, so local time and UTC are treated as the same.
    void convertLocalTimeToUTC(ClTimestamp&) const override {}
    void convertUTCToLocalTime(ClTimestamp&) const override {}

    // The inner cast takes the value out of its big-endian wrapper, the outer one makes it an
    // enumerator. No range is checked, so a number from the file that matches no enumerator is
    // returned as it is.
    QzHardware::eScanMode getScanMode() const override { return QzHardware::eScanMode(int32_t(mStoredData.mScanMode)); }
    QzHardware::eDisplayType getDisplayType() const override
    {
        return QzHardware::eDisplayType(int32_t(mStoredData.mDisplayType));
    }
    QzHardware::eAspectRatio getAspectRatio() const override
    {
        return QzHardware::eAspectRatio(int32_t(mStoredData.mAspectRatio));
    }
    QzHardware::eSpeakerMode getSpeakerMode() const override
    {
        return QzHardware::eSpeakerMode(int32_t(mStoredData.mSpeakerMode));
    }
    QzHardware::eDateFormat getDateFormat() const override
    {
        return QzHardware::eDateFormat(int32_t(mStoredData.mDateFormat));
    }
    QzHardware::eTimeFormat getTimeFormat() const override
    {
        return QzHardware::eTimeFormat(int32_t(mStoredData.mTimeFormat));
    }
    bool setScanMode(QzHardware::eScanMode) override { return false; }
    bool setDisplayType(QzHardware::eDisplayType) override { return false; }
    bool setAspectRatio(QzHardware::eAspectRatio) override { return false; }
    bool setSpeakerMode(QzHardware::eSpeakerMode) override { return false; }
    bool setDateFormat(QzHardware::eDateFormat) override { return false; }
    bool setTimeFormat(QzHardware::eTimeFormat) override { return false; }

    float getMasterVolume() const override { return mStoredData.mMasterVolume; }
    float getMusicVolume() const override { return mStoredData.mMusicVolume; }
    float getSfxVolume() const override { return mStoredData.mSfxVolume; }
    float getSpeechVolume() const override { return mStoredData.mSpeechVolume; }
    float getAmbienceVolume() const override { return mStoredData.mAmbienceVolume; }
    bool setMasterVolume(float volume) override { return setVolume(mStoredData.mMasterVolume, volume); }
    bool setMusicVolume(float volume) override { return setVolume(mStoredData.mMusicVolume, volume); }
    bool setSfxVolume(float volume) override { return setVolume(mStoredData.mSfxVolume, volume); }
    bool setSpeechVolume(float volume) override { return setVolume(mStoredData.mSpeechVolume, volume); }
    bool setAmbienceVolume(float volume) override { return setVolume(mStoredData.mAmbienceVolume, volume); }

    // Points at the live block, not a copy, so setters called later change what the pointer shows.
    const void* getStoredDataPointer() const override { return &mStoredData; }
    unsigned int getStorageSize() const override { return scStorageSize; }
    void setToDefaults() override;
    bool isValidLoadBuffer(const void* buffer) const override;

protected:
    ClHardwareConfiguration_Base();
    ~ClHardwareConfiguration_Base() override = default;

    void takeLoadedBlock(const uint8_t* buffer) override;

    // Changes the block in memory only and accepts any value. The assignment converts to
    // big-endian: 1.0f is stored as the bytes 3F 80 00 00.
    static bool setVolume(QzBE<float>& field, float volume)
    {
        field = volume;
        return true;
    }

    StoredData mStoredData;
};
