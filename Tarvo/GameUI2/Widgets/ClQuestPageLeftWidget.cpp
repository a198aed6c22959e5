/*
 * Gathers the quests into one array, completed ones first, and serves it to the scroll list
 * through a data source that calls back into the page. The count of completed quests is the border
 * between the two groups. That count and the selected quest are static, so the right page can read
 * the selection without holding this page. onEnter rebuilds the array each time the page is
 * entered, and a change of list index sends the chosen quest on to the right page.
 */
#include "Tarvo/GameUI2/Widgets/ClQuestPageLeftWidget.h"

#include <cstring>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClQuestDB.h"
#include "Tarvo/GameQuest/ClQuest.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageRightWidget.h"
#include "Tarvo/GameUI2/Widgets/QzQuestPages.h"

void ClQuestDataSourceLeft::fillItem(InHudElement* row, unsigned int index) const
{
    // Completion is judged by position alone: with 3 completed and 2 open quests, rows 0 to 2
    // count as completed and rows 3 and 4 do not.
    const char* const entry = mpWidget ? mpWidget->getQuestString(index) : nullptr;
    QzQuestPages::fillRow(row, index < mLength, index < ClQuestPageLeftWidget::getCompletedCount(), mpWidget != nullptr,
                          entry);
}

ClQuestPageLeftWidget::ClQuestPageLeftWidget()
{
    // A new page belongs to a new level: the quests of the last one are gone.
    spSelectedQuest = nullptr;
    sCompletedCount = 0;
    static const QzQuestPages::ClListSetup scSetup = {"XU_23_011", scVisibleRows, scRowCount, 0.8f, true, false};
    // Runs before the list gets its data source, so the source already has its length and its
    // page.
    buildQuestList();
    QzQuestPages::build(this, scSetup, &mpList, &mpColorLerp);
    if (mpList)
    {
        mpList->addIndexChangedListener(mListener);
        mpList->setDataSource(&mScrollDataSource);
    }
}

// Grows only. New slots start as null and old entries are not carried over, which suits
// buildQuestList, as it refills from slot 0 straight after. On failure the earlier array and
// capacity stay in use.
bool ClQuestPageLeftWidget::reserveQuests()
{
    const unsigned int records = ClQuestDB::instance().getRecordCount();
    if (records <= mQuestCapacity)
    {
        return true;
    }
    // The table may load after the page is built: the slots follow its rows.
    void* const memory = ClMemory::allocate(records * sizeof(ClQuest*), 16);
    if (!memory)
    {
        return false;
    }
    mppQuests = static_cast<ClQuest**>(memory);
    std::memset(mppQuests, 0, records * sizeof(ClQuest*));
    mQuestCapacity = records;
    return true;
}

void ClQuestPageLeftWidget::buildQuestList()
{
    reserveQuests();
    unsigned int count = 0;
    unsigned int dropped = 0;
    const auto store = [&](ClQuest* quest) {
        // This test also covers a failed or empty reservation: with a capacity of 0 every quest is
        // counted as dropped and the array is not touched.
        if (count < mQuestCapacity)
        {
            mppQuests[count++] = quest;
        }
        else
        {
            ++dropped;
        }
    };
    for (ClQuest* quest = QzQuestManagement::getFirstCompleteQuest(); quest;
         quest = QzQuestManagement::getNextCompleteQuest(quest))
    {
        store(quest);
    }
    // Has to be taken between the two loops, while count covers the completed quests only.
    sCompletedCount = count;
    for (ClQuest* quest = QzQuestManagement::getFirstActiveQuest(); quest;
         quest = QzQuestManagement::getNextActiveQuest(quest))
    {
        store(quest);
    }
    if (dropped)
    {
        ClDevConsole::printf("ClQuestPageLeftWidget: {yWARNING}: %u quests past the %u slots are not listed\n", dropped,
                             mQuestCapacity);
    }
    mScrollDataSource.mLength = count;
    mScrollDataSource.mpWidget = this;
}

ClQuest* ClQuestPageLeftWidget::getQuest(unsigned int index) const
{
    // The length counts stored quests only, so this bound also guards the case where no array was
    // ever allocated.
    return index < mScrollDataSource.mLength ? mppQuests[index] : nullptr;
}

const char* ClQuestPageLeftWidget::getQuestString(unsigned int index) const
{
    const ClQuest* const quest = getQuest(index);
    if (!quest)
    {
        return nullptr;
    }
    const char* const tag = quest->getLocalizedNameTag();
    return tag ? QzStringRegistry::get(QzMakeSymbol(tag)) : nullptr;
}

void ClQuestPageLeftWidget::fill(const ClQuest& quest)
{
    spSelectedQuest = const_cast<ClQuest*>(&quest);
}

void ClQuestPageLeftWidget::onEnter(ClQuestPageRightWidget& right)
{
    mpOppositePage = &right;
    buildQuestList();
    if (mpList)
    {
        mpList->notifyContentsChanged(static_cast<int>(sCompletedCount) - 1);
    }
    // Picks the first open quest: with 3 completed it is entry 3, and with no open quest the
    // selection becomes null. The right page reads this selection in its own onEnter, so it gets
    // the new one only when this has run first.
    spSelectedQuest = getQuest(sCompletedCount);
}

void ClQuestPageLeftWidget::indexChangedListener(const int& index)
{
    ClQuest* const quest = index >= 0 ? getQuest(static_cast<unsigned int>(index)) : nullptr;
    if (!quest)
    {
        // An index without a quest leaves the earlier selection in place.
        return;
    }
    fill(*quest);
    // A quest with no unlocked task is still selected, but the right page keeps the tasks it
    // already lists.
    if (mpOppositePage && quest->containsUnlockedTask())
    {
        mpOppositePage->fill(*quest);
    }
}
