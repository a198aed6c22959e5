#pragma once
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClLorebookRecord;
class ClGuideLayoutRecord;

// The pause book's lorebook list: pages through the pages the player may see,
// and tells its listeners whenever the current page changes.
class ClLorebookDataSource : public ClScrollListWidget::InDataSource
{
public:
    static ClLorebookDataSource& instance();

    // The first row becomes current.
    void initialize();
    // Ignored for a row past the table.
    void setRecordByIndex(unsigned int index);
    const ClLorebookRecord* getLorebookRecord() const { return mpLorebookRecord; }
    const ClGuideLayoutRecord* getGuideLayoutRecord() const { return mpGuideLayoutRecord; }

    // The number of visible pages.
    unsigned int getTotal() const override;
    // The list item of the n-th visible page (counting from 0).
    void fillItem(InHudElement* element, unsigned int index) const override;

    // Visible pages before the current row.
    unsigned int getCurVisiblePage() const;
    // The row of the n-th visible page becomes current; nothing with fewer pages.
    void setCurVisiblePage(unsigned int page);
    void setNextVisiblePage();
    void setPrevVisiblePage();
    // The first row after `row` whose page is visible, or -1.
    int getNextVisibleItemIndex(int row) const;
    // The row of the n-th visible page, or -1.
    int getVisibleRowIndex(unsigned int page) const;

    void addPageUpdateListener(ClListener<void>* listener);
    void removePageUpdateListener(ClListener<void>* listener);
    void clearListeners();
    // Host tests: the listeners forgotten without touching them (their memory
    // may be gone with an earlier test's).
    void hostForgetListeners() { mPageUpdateListeners.mpFirst = nullptr; }

private:
    const ClLorebookRecord* mpLorebookRecord = nullptr;
    const ClGuideLayoutRecord* mpGuideLayoutRecord = nullptr;
    unsigned int mCurIndex = 0;
    ClListenerList<void> mPageUpdateListeners;
};
