#pragma once

// The player's picture settings. What the display reads of them: the gamma
// (1.0 by default; the stored file joins with the configuration files).
class InVideoConfiguration
{
public:
    static InVideoConfiguration& instance();

    virtual float getGamma() const;
    virtual bool setGamma(float gamma);

protected:
    ~InVideoConfiguration() = default;

    float mGamma = 1.0f;
};
