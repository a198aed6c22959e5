/*
 * Reacts to the focus bit by walking the list's children, restarting their slide and preparing the
 * save slot along the way. The mask is returned unchanged, so other actions still see the focus. A
 * list without children changes nothing, since the storage setup sits inside the walk.
 */
#include "Tarvo/GameUI2/Actions/ClLevelListOpenAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/ClSaveFile.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"

int ClLevelListOpenAction::trigger(int mask)
{
    if ((mask & MASK_GOTFOCUS) == 0 || !mpList)
    {
        return mask;
    }
    using namespace QzLoadGameManagement;
    for (InHudElement* child = mpList->getChild(); child; child = child->getSibling())
    {
        // The slide decorator is searched from the outermost layer, because the child itself may
        // be wrapped by decorators.
        InHudElement* const entry = child->getTopLayer() ? child->getTopLayer() : child;
        if (ClTranslateDecorator* const slide = ClTranslateDecorator::findInstance(entry))
        {
            slide->resetCurTime();
        }
        // Repeated for each entry; the storage manager takes the same request again.
        detail::ClAutosaveManager::instance().setDisabled(true);
        if (InStorageManager* const storage = InStorageManager::instance())
        {
            storage->setDeviceValid(false);
            // The handle of the request is kept in the save slot, next to the file name set below.
            ClSaveSlot::instance().mStorageAreaHandle = storage->requestStorageArea(getPlayerProfile(), false, 0x400);
        }
        ClSaveSlot::instance().setFilename("thorn02.sav");
    }
    return mask;
}
