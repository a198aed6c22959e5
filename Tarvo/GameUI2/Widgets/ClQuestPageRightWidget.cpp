/*
 * Lists the unlocked tasks of one quest from a fixed array of scTaskSlots pointers. fill is the
 * single place that loads the array, called from onEnter with the left page's selection or by the
 * left page when another quest is chosen. The scroll list then asks the data source for rows,
 * which reads the tasks back through getTask. Choosing a row hands its task to onNewTaskSelected.
 */
#include "Tarvo/GameUI2/Widgets/ClQuestPageRightWidget.h"

#include <cstring>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/DB/ClTaskDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/QzQuestPages.h"

void ClQuestDataSourceRight::fillItem(InHudElement* row, unsigned int index) const
{
    // Completion is asked of the task itself whenever a row is filled, unlike the left page, which
    // goes by position.
    const ClTaskRecord* const task = mpWidget ? mpWidget->getTask(index) : nullptr;
    QzQuestPages::fillRow(row, index < mLength, task && task->isComplete(), mpWidget != nullptr,
                          mpWidget ? mpWidget->getTaskString(index) : nullptr);
}

ClQuestPageRightWidget::ClQuestPageRightWidget()
{
    void* const memory = ClMemory::allocate(scTaskSlots * sizeof(ClTaskRecord*), 16);
    // If the allocation fails mppTasks stays null, and fill then keeps the list empty.
    if (memory)
    {
        mppTasks = static_cast<ClTaskRecord**>(memory);
        std::memset(mppTasks, 0, scTaskSlots * sizeof(ClTaskRecord*));
    }
    static const QzQuestPages::ClListSetup scSetup = {"XU_23_016", scVisibleRows, scRowCount, 1.0f, false, true};
    QzQuestPages::build(this, scSetup, &mpList, &mpColorLerp);
    if (mpList)
    {
        mpList->addIndexChangedListener(mListener);
        mpList->setDataSource(&mScrollDataSource);
    }
    // Until fill runs the source has a length of 0, so the list can be given it before this
    // pointer is set.
    mScrollDataSource.mpWidget = this;
}

void ClQuestPageRightWidget::onEnter(ClQuestPageLeftWidget& left)
{
    mpOppositePage = &left;
    // With no quest selected the list stays as it was.
    if (ClQuest* const quest = ClQuestPageLeftWidget::getSelectedQuest())
    {
        fill(*quest);
    }
}

void ClQuestPageRightWidget::fill(const ClQuest& quest)
{
    if (!quest.containsUnlockedTask() || !mppTasks)
    {
        // The length goes to 0 before the list is notified, so that it finds no rows when it asks
        // again.
        mScrollDataSource.mLength = 0;
        if (mpList)
        {
            mpList->notifyContentsChanged(-1);
        }
        return;
    }
    unsigned int count = 0;
    unsigned int dropped = 0;
    const int total = quest.getTaskCount();
    // Done tasks first, then the open ones.
    for (const bool done : {true, false})
    {
        for (int i = 0; i < total; ++i)
        {
            ClTaskRecord* const task = quest.getTask(i);
            if (!task || !task->isUnlocked() || task->isComplete() != done)
            {
                continue;
            }
            // Tasks past the last slot are counted for the warning and not stored. As done tasks
            // come first, open ones are the first to be left out.
            if (count < scTaskSlots)
            {
                mppTasks[count++] = task;
            }
            else
            {
                ++dropped;
            }
        }
    }
    if (dropped)
    {
        const char* const name = quest.mpQuestData ? quest.mpQuestData->getName() : nullptr;
        ClDevConsole::printf("ClQuestPageRightWidget: {yWARNING}: quest \"%s\": %u tasks past the %u slots are not "
                             "listed\n",
                             name ? name : "", dropped, scTaskSlots);
    }
    // Slots past count are not cleared and may still hold tasks of an earlier quest; the length is
    // what hides them.
    mScrollDataSource.mLength = count;
    if (mpList)
    {
        mpList->notifyContentsChanged(-1);
    }
    // The first listed task becomes the current one, which is a done task if the quest has any
    // unlocked.
    mpCurTask = mppTasks[0];
}

ClTaskRecord* ClQuestPageRightWidget::getTask(unsigned int index) const
{
    // While mppTasks is null the length stays 0, so this bound also prevents a read through null.
    return index < mScrollDataSource.mLength ? mppTasks[index] : nullptr;
}

const char* ClQuestPageRightWidget::getTaskString(unsigned int index) const
{
    const ClTaskRecord* const task = getTask(index);
    const char* const tag = task ? task->getLocalizedTaskNameTag() : nullptr;
    // Null comes back both for an index past the list and for a task without a name tag.
    return tag ? QzStringRegistry::get(QzMakeSymbol(tag)) : nullptr;
}

void ClQuestPageRightWidget::indexChangedListener(const int& index)
{
    // A negative index is turned into null before the cast, and a null task changes nothing.
    if (ClTaskRecord* const task = index >= 0 ? getTask(static_cast<unsigned int>(index)) : nullptr)
    {
        onNewTaskSelected(*task);
    }
}
