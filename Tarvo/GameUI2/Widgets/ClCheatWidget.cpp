/*
 * Puts a cheat's name and status into one text line and runs a single countdown that both delays
 * and ends its display. update fills the line, restarts the countdown and activates the element;
 * tick counts down in game time and deactivates the element at zero.
 */
#include "Tarvo/GameUI2/Widgets/ClCheatWidget.h"

#include <string>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

void ClCheatWidget::update(QzCheats::eValue value, bool enabled)
{
    // A further cheat during the display starts the full time again.
    mTime = scLineTime;
    const bool loadout = value == QzCheats::SPRITE_LOADOUT_A || value == QzCheats::SPRITE_LOADOUT_B ||
                         value == QzCheats::SPRITE_LOADOUT_C;
    static const SYMBOL sStoryIndex = QzMakeSymbol("/Story/Index");
    // A loadout cheat gets a fixed message in place of name and status while these cheats are off
    // or the story index is below 3010.
    if (loadout && (!QzCheats::loadoutCheatsEnabled() || QzStore::readInt(sStoryIndex) < scLoadoutStoryIndex))
    {
        setString(QzMakeSymbol("XU_35_004"));
    }
    else
    {
        // The status texts are read each time: a kept pointer would outlive
        // the string collection of the level it came from.
        const char* const status = QzStringRegistry::get(
            QzMakeSymbol(QzCheats::isPersistent(value) ? (enabled ? "XU_34_022" : "XU_34_023") : "XU_34_024"));
        const char* const name = QzCheats::getName(value);
        // A null name or status becomes an empty string, since a std::string must not be built
        // from null.
        const std::string line = std::string(name ? name : "") + " " + (status ? status : "");
        QzWidgetBuild::copyBounded(maBuffer, sizeof(maBuffer), line.c_str());
        setString(maBuffer);
    }
    QzHudManagement::activateElementSubtree(QzHudManagement::getElementName(getTopLayer()),
                                            QzHudManagement::PRIORITY_HUD);
}

void ClCheatWidget::tick(float machineDelta, float gameDelta)
{
    ClTextWidget::tick(machineDelta, gameDelta);
    mTime -= gameDelta;
    if (mTime > 0.0f)
    {
        // One timer serves both phases: at 2.05 s left the line is still hidden, at 1.95 s it
        // shows.
        setVisible(mTime <= scShowTime);
    }
    else
    {
        QzHudManagement::deactivateElementSubtree(QzHudManagement::getElementName(getTopLayer()));
    }
}
