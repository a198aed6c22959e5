#pragma once

// Screen effect; reset before each level load.
class ClScreenBlur
{
public:
    static void initialize();
    // No blur is drawn on this console; the settings are taken and kept out.
    static void setBlur(float blur);
    static void setEnable(bool on);
};
