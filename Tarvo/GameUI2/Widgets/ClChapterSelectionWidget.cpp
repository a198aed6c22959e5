/*
 * Builds a panel with one selectable row per entry of the chapter table. The constructor makes the
 * list and, if that works, hands it to the shared panel builder. Each row gets its own load
 * action, set to that entry's chapter number.
 */
#include "Tarvo/GameUI2/Widgets/ClChapterSelectionWidget.h"

#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "Tarvo/GameUI2/Actions/ClLoadChapterAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/QzSelectionPanel.h"

// Rows follow the order of this table, not of the numbers: 0x2b comes right after 0x2.
const ClChapterSelectionWidget::ClEntry ClChapterSelectionWidget::scChapters[scChapterCount] = {
    {0x2, "XU_25_021"},  {0x2b, "XU_25_033"}, {0x3, "XU_25_022"}, {0x3a, "XU_25_034"},
    {0x3b, "XU_25_035"}, {0x3c, "XU_25_036"}, {0x4, "XU_25_023"}, {0x5, "XU_25_024"},
    {0x6, "XU_25_025"},  {0x7, "XU_25_026"},  {0x8, "XU_25_027"}};

ClChapterSelectionWidget::ClChapterSelectionWidget()
{
    mpList = createList();
    if (mpList)
    {
        QzSelectionPanel::build(this, 0.35f, mpList, false);
    }
}

ClListWidget* ClChapterSelectionWidget::createList()
{
    ClListWidget* const list = QzSelectionPanel::createList();
    for (unsigned int i = 0; list && i < scChapterCount; ++i)
    {
        // Rows are spread evenly and keep clear of both ends: with 11 entries the first sits at
        // 1/12 and the last at 11/12.
        const float y = float(i + 1) / float(scChapterCount + 1);
        ClLoadChapterAction* const load = QzWidgetBuild::hudAction<ClLoadChapterAction>("ClChapterSelectionWidget");
        if (load)
        {
            load->setChapter(scChapters[i].mChapter);
        }
        QzSelectionPanel::addEntry(
            list, QzSelectionPanel::createListItem(load, QzMakeSymbol(scChapters[i].mpStringId), y), y);
    }
    if (list)
    {
        QzSelectionPanel::setSelector(list);
    }
    return list;
}
