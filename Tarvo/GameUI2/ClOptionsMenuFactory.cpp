#include "Tarvo/GameUI2/ClOptionsMenuFactory.h"

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

ClOptionsMenuFactory& ClOptionsMenuFactory::instance()
{
    static ClOptionsMenuFactory sInstance;
    return sInstance;
}

InHudElement* ClOptionsMenuFactory::createPauseOptionsMenu()
{
    ClWidget* menu = ClGameHudElementFactory::instance().createEmptyWidget();
    return menu ? menu->getTopLayer() : nullptr;
}
