#include "Tarvo/GameUI2/ClShellMenuFactory.h"

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

InHudElement* ClShellMenuFactory::createMainMenu()
{
    ClWidget* menu = ClGameHudElementFactory::instance().createEmptyWidget();
    return menu ? menu->getTopLayer() : nullptr;
}
