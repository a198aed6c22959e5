#pragma once
#include "QzMachine/MachineConfiguration/QzHardware.h"

// The picture controls the player may change (contrast, brightness, gamma),
// kept in "video.cfg", and the video mode, which on this console is the
// display's and fixed: its setters answer false.
class InVideoConfiguration
{
public:
    static InVideoConfiguration& instance();

    virtual bool load() = 0;
    virtual bool save() = 0;
    virtual bool isFullscreen() const = 0;
    virtual QzHardware::eAspectRatio getAspectRatio() const = 0;
    virtual float getRefreshRate() const = 0;
    virtual unsigned int getWidth() const = 0;
    virtual unsigned int getHeight() const = 0;
    virtual bool get16x9() const = 0;
    virtual bool setFullscreen(bool fullscreen) = 0;
    virtual bool setRefreshRate(float rate) = 0;
    virtual bool setResolution(unsigned int width, unsigned int height) = 0;
    virtual bool set16x9(bool wide) = 0;
    virtual float getTextureLodBias() const = 0;
    virtual float getTextureScaleFactor() const = 0;
    virtual QzHardware::eFilteringMode getTextureFilteringMode() const = 0;
    virtual bool setTextureLodBias(float bias) = 0;
    virtual bool setTextureScaleFactor(float factor) = 0;
    virtual bool setFilteringMode(QzHardware::eFilteringMode mode) = 0;
    virtual float getGamma() const = 0;
    virtual float getBrightness() const = 0;
    virtual float getContrast() const = 0;
    // Stored as given (nothing clamps them); written at the next save.
    virtual bool setGamma(float gamma) = 0;
    virtual bool setBrightness(float brightness) = 0;
    virtual bool setContrast(float contrast) = 0;
    virtual float getMinGamma() const = 0;
    virtual float getMaxGamma() const = 0;
    virtual float getMinBrightness() const = 0;
    virtual float getMaxBrightness() const = 0;
    virtual float getMinContrast() const = 0;
    virtual float getMaxContrast() const = 0;

    // The block the save directory's set-up writes as the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;

protected:
    ~InVideoConfiguration() = default;
};
