#pragma once
#include "QzMachine/MachineConfiguration/ClTimestamp.h"
#include "QzMachine/MachineConfiguration/QzHardware.h"

// The settings that belong to the console and the television rather than to a
// player. Scan mode, television format, aspect ratio and speaker mode are the
// console's own and taken from it; the file "hardware.cfg" in effect keeps the
// volumes and the date and time formats.
class InHardwareConfiguration
{
public:
    static InHardwareConfiguration& instance();

    // Start a read or a write of the file; false when it cannot start.
    virtual bool load() = 0;
    virtual bool save() = 0;
    virtual ClTimestamp getCurrentTime() const = 0;
    virtual void convertLocalTimeToUTC(ClTimestamp& time) const = 0;
    virtual void convertUTCToLocalTime(ClTimestamp& time) const = 0;

    virtual QzHardware::eScanMode getScanMode() const = 0;
    virtual QzHardware::eDisplayType getDisplayType() const = 0;
    virtual QzHardware::eAspectRatio getAspectRatio() const = 0;
    virtual QzHardware::eSpeakerMode getSpeakerMode() const = 0;
    virtual QzHardware::eDateFormat getDateFormat() const = 0;
    virtual QzHardware::eTimeFormat getTimeFormat() const = 0;
    // The console's settings: these change nothing and answer false.
    virtual bool setScanMode(QzHardware::eScanMode mode) = 0;
    virtual bool setDisplayType(QzHardware::eDisplayType type) = 0;
    virtual bool setAspectRatio(QzHardware::eAspectRatio ratio) = 0;
    virtual bool setSpeakerMode(QzHardware::eSpeakerMode mode) = 0;
    virtual bool setDateFormat(QzHardware::eDateFormat format) = 0;
    virtual bool setTimeFormat(QzHardware::eTimeFormat format) = 0;

    virtual float getMasterVolume() const = 0;
    virtual float getMusicVolume() const = 0;
    virtual float getSfxVolume() const = 0;
    virtual float getSpeechVolume() const = 0;
    virtual float getAmbienceVolume() const = 0;
    // Stored as given; written at the next save.
    virtual bool setMasterVolume(float volume) = 0;
    virtual bool setMusicVolume(float volume) = 0;
    virtual bool setSfxVolume(float volume) = 0;
    virtual bool setSpeechVolume(float volume) = 0;
    virtual bool setAmbienceVolume(float volume) = 0;

    virtual ~InHardwareConfiguration() = default;

    // The block the save directory's set-up writes as the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;
    virtual void setToDefaults() = 0;
    // Takes the console's picture and sound settings.
    virtual void loadCurrentHardwareConfiguration() = 0;
};
