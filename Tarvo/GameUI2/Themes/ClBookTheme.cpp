#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

ClBookTheme& ClBookTheme::instance()
{
    static ClBookTheme sInstance;
    return sInstance;
}

InHudElement* ClBookTheme::assembleRightPageFrame(float width, float height) const
{
    return assembleBox(width, height);
}
