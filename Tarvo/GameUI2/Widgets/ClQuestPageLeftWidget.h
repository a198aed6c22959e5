#pragma once
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameUI2/Widgets/QzQuestPages.h"

class ClQuest;
class ClQuestPageLeftWidget;
class ClQuestPageRightWidget;
class ClTextWidget;

class ClQuestDataSourceLeft : public ClScrollListWidget::InDataSource
{
public:
    unsigned int getTotal() const override { return mLength; }
    void fillItem(InHudElement* row, unsigned int index) const override;

    unsigned int mLength = 0;
    ClQuestPageLeftWidget* mpWidget = nullptr;
};

// The quest book's left page: the completed quests (grey and ticked), then
// the open ones. Choosing a quest lists its unlocked tasks on the right page.
class ClQuestPageLeftWidget : public QzQuestPages::ClPage
{
public:
    static constexpr unsigned int scVisibleRows = 4;
    static constexpr unsigned int scRowCount = 6;

    ClQuestPageLeftWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClQuestPageLeftWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClQuestPageLeftWidget>(element);
    }
    static inline const ClHashedString scType{"questpageLeft"};

    void onEnter(ClQuestPageRightWidget& right);
    // Completed quests first, in the quest manager's order, then the open ones.
    void buildQuestList();
    // The localised name of entry `index`; null past the list or without a name.
    const char* getQuestString(unsigned int index) const;
    ClQuest* getQuest(unsigned int index) const;
    // The last quest chosen on any left page.
    static ClQuest* getSelectedQuest() { return spSelectedQuest; }
    static unsigned int getCompletedCount() { return sCompletedCount; }
    void fill(const ClQuest& quest);
    void indexChangedListener(const int& index);

    ClTextWidget* mpTitleText = nullptr;
    ClQuestDataSourceLeft mScrollDataSource;
    ClQuest** mppQuests = nullptr;
    // Slots in mppQuests: sized from the quest table once it has rows.
    unsigned int mQuestCapacity = 0;
    ClQuestPageRightWidget* mpOppositePage = nullptr;
    ClMethodListener<int, ClQuestPageLeftWidget> mListener{this, &ClQuestPageLeftWidget::indexChangedListener};

private:
    // Room for every row of the quest table; false when none could be had.
    bool reserveQuests();

    static inline unsigned int sCompletedCount = 0;
    static inline ClQuest* spSelectedQuest = nullptr;
};
