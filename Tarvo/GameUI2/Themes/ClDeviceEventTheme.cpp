#include "Tarvo/GameUI2/Themes/ClDeviceEventTheme.h"

ClDeviceEventTheme& ClDeviceEventTheme::instance()
{
    static ClDeviceEventTheme sInstance;
    return sInstance;
}
