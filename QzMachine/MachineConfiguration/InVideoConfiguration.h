#pragma once

// The player's picture settings. What the display reads of them: the gamma
// (1.0 by default; the stored file joins with the configuration files).
class InVideoConfiguration
{
public:
    static InVideoConfiguration& instance();

    virtual float getGamma() const;
    virtual bool setGamma(float gamma);

    // The block the save directory's set-up writes as the file, big-endian.
    virtual const void* getStoredDataPointer() const = 0;
    virtual unsigned int getStorageSize() const = 0;

protected:
    ~InVideoConfiguration() = default;

    float mGamma = 1.0f;
};
