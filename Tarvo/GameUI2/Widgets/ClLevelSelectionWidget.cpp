/*
 * Fills a selection panel with one entry per visible level and gives the entry an action: load the
 * level, open the mini-game menu, or nothing. The constructor builds the list first and the panel
 * around it; if no list can be made, the panel is skipped and getList() returns null.
 */
#include "Tarvo/GameUI2/Widgets/ClLevelSelectionWidget.h"

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzMath/QzString.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/Actions/ClLoadLevelAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/QzSelectionPanel.h"

ClLevelSelectionWidget::ClLevelSelectionWidget()
{
    mpList = createList();
    if (mpList)
    {
        QzSelectionPanel::build(this, 0.5f, mpList, true);
    }
}

ClListWidget* ClLevelSelectionWidget::createList()
{
    ClListWidget* const list = QzSelectionPanel::createList();
    if (!list)
    {
        return nullptr;
    }
    static const ClHashedString scMiniGameMenu("minigamemenu");
    const ClLevelDB& levels = ClLevelDB::instance();
    const unsigned int count = levels.getVisibleLevelCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        const ClLevelRecord* const record = levels.getVisibleLevel(i);
        if (!record)
        {
            // The skipped index still counts towards the spacing, so a gap stays where the entry
            // would be.
            continue;
        }
        // Spreads entries evenly and clear of both ends: three levels land at 0.25, 0.5 and 0.75.
        const float y = float(i + 1) / float(count + 1);
        ClHudAction* action = nullptr;
        if (QzStricmp(record->getFilename(), "MGArena1", 9) != 0)
        {
            // A level that is not playable gets a null action and is still listed by name.
            ClLoadLevelAction* const load =
                record->getPlayable() ? QzWidgetBuild::hudAction<ClLoadLevelAction>("ClLevelSelectionWidget") : nullptr;
            if (load)
            {
                load->setFilename(record->getFilename());
            }
            action = load;
        }
        else
        {
            if (QzHudManagement::getUntypedNamedElement(scMiniGameMenu))
            {
                QzHudManagement::activateElementSubtree(scMiniGameMenu, QzHudManagement::PRIORITY_MENU);
            }
            ClActivateModalAction* const open =
                QzWidgetBuild::hudAction<ClActivateModalAction>("ClLevelSelectionWidget");
            if (open)
            {
                // The menu is referred to by name, so the action needs no pointer to the element.
                open->setSubtreeName(scMiniGameMenu);
                open->setPriority(QzHudManagement::PRIORITY_MENU);
            }
            action = open;
        }
        QzSelectionPanel::addEntry(list, QzSelectionPanel::createListItem(action, record->getNameStringId(), y), y);
    }
    QzSelectionPanel::setSelector(list);
    return list;
}
