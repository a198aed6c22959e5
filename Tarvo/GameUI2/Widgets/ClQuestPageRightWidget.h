/*
 * Declares the quest book's right page together with the data source that a scroll list queries
 * for its row count and row contents. The page holds the source by value, and the source can point
 * back to the page through mpWidget, which starts out null. The page also keeps the current task,
 * the opposite page and a listener bound to its own index handler.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameUI2/Widgets/QzQuestPages.h"

class ClQuest;
class ClQuestPageLeftWidget;
class ClQuestPageRightWidget;
class ClTaskRecord;

class ClQuestDataSourceRight : public ClScrollListWidget::InDataSource
{
public:
    unsigned int getTotal() const override { return mLength; }
    void fillItem(InHudElement* row, unsigned int index) const override;

    // Zero until set, so a list asking early sees no rows.
    unsigned int mLength = 0;
    ClQuestPageRightWidget* mpWidget = nullptr;
};

// The quest book's right page: the unlocked tasks of the quest chosen on the
// left, the done ones first.
class ClQuestPageRightWidget : public QzQuestPages::ClPage
{
public:
    static constexpr unsigned int scVisibleRows = 5;
    static constexpr unsigned int scRowCount = 7;
    static constexpr unsigned int scTaskSlots = 16;

    ClQuestPageRightWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClQuestPageRightWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClQuestPageRightWidget>(element);
    }
    static inline const ClHashedString scType{"questpageright"};

    void onEnter(ClQuestPageLeftWidget& left);
    // At most scTaskSlots tasks; the rest are logged and left out.
    void fill(const ClQuest& quest);
    const char* getTaskString(unsigned int index) const;
    ClTaskRecord* getTask(unsigned int index) const;
    // Only the address is kept, so the record must outlive the selection. The cast is there
    // because getSelectedTask() hands out a mutable record.
    void onNewTaskSelected(const ClTaskRecord& task) { mpCurTask = const_cast<ClTaskRecord*>(&task); }
    ClTaskRecord* getSelectedTask() const { return mpCurTask; }
    void indexChangedListener(const int& index);

    ClQuestDataSourceRight mScrollDataSource;
    ClTaskRecord** mppTasks = nullptr;
    ClTaskRecord* mpCurTask = nullptr;
    ClQuestPageLeftWidget* mpOppositePage = nullptr;
    ClMethodListener<int, ClQuestPageRightWidget> mListener{this, &ClQuestPageRightWidget::indexChangedListener};
};
