/*
 * Sends a select press to the level named by the file name; without a name the press passes
 * through untouched.
 */
#include "Tarvo/GameUI2/Actions/ClLoadLevelAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

int ClLoadLevelAction::trigger(int mask)
{
    if (!mpFilename || (mask & MASK_SELECT) == 0)
    {
        return mask;
    }
    // The flush is attempted only for "shell". When it returns true, the UI is locked and no level
    // change is signalled here.
    if (QzStricmp(mpFilename, "shell", 6) == 0 && QzLoadGameManagement::autoSaveFlush())
    {
        QzHudManagement::lockUI();
    }
    else
    {
        ClGameModeTransition::signalLevelChange(mpFilename, 0);
    }
    return mask & ~MASK_SELECT;
}
