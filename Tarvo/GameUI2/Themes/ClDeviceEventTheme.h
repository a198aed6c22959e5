#pragma once
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The controller messages: the base look (box, outline, text, button).
class ClDeviceEventTheme : public ClMenuTheme
{
public:
    static ClDeviceEventTheme& instance();
};
