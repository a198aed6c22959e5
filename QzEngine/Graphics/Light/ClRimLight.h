#pragma once

// Lighting effect; set up before each level load. Scripts set it; nothing on
// this console reads the settings.
class ClRimLight
{
public:
    struct ClSettings
    {
        bool mbEnabled = true;
        bool mbModulate = true;
        float mZOffset = 135.0f;
        float mXOffset = 0.0f;
        int maColor[3] = {255, 255, 255};
    };

    static void initialize();
    static void setEnable(bool enable);
    static void setModulate(bool modulate);
    static void setZOffset(float offset);
    static void setXOffset(float offset);
    static void setColor(int red, int green, int blue);
    static const ClSettings& getSettings();
};
