/*
 * Translates between two numberings: rows of the lorebook table, and pages, which count only the
 * rows whose page is visible. The current position is kept as a row; paging turns it into a page
 * number, steps that number and walks the table again to find the row. The position changes only
 * in setRecordByIndex, which also fetches the matching guide layout and notifies the listeners.
 * Page counts are worked out afresh on each call, so a change in visibility needs no update here.
 */
#include "Tarvo/DB/ClLorebookDataSource.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/DB/ClGuideLayoutDB.h"
#include "Tarvo/DB/ClLorebookDB.h"
#include "Tarvo/GameUI2/Actions/ClBookMarkAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

ClLorebookDataSource& ClLorebookDataSource::instance()
{
    static ClLorebookDataSource sInstance;
    return sInstance;
}

void ClLorebookDataSource::initialize()
{
    setRecordByIndex(0);
}

void ClLorebookDataSource::setRecordByIndex(unsigned int index)
{
    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    // Also rejects row 0 of an empty table, so both record pointers stay null until a valid row is
    // set.
    if (index >= lorebook.getRecordCount())
    {
        return;
    }
    mCurIndex = index;
    mpLorebookRecord = lorebook.getRecordByIndex(index);
    mpGuideLayoutRecord = ClGuideLayoutDB::instance().getRecord(mpLorebookRecord->getLayoutName());
    // Notified last, so that a listener reading the records back gets the new pair. Setting the
    // current row again notifies too.
    mPageUpdateListeners.notify();
}

unsigned int ClLorebookDataSource::getTotal() const
{
    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    unsigned int total = 0;
    for (unsigned int i = 0; i < lorebook.getRecordCount(); ++i)
    {
        total += lorebook.getRecordByIndex(i)->isPageVisible() ? 1u : 0u;
    }
    return total;
}

void ClLorebookDataSource::fillItem(InHudElement* element, unsigned int index) const
{
    ClTextWidget* const text = ClTextWidget::findInstance(element);
    if (!text)
    {
        return;
    }
    // Each entry carries the name of its page on its trigger decorator.
    ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(element->getTopLayer());
    // An earlier fill may have left a trigger and an action on this item. They are looked up
    // first, so refilling does not add a second action.
    if (!trigger)
    {
        trigger = ClTriggerDecorator::findInstance(ClGameHudElementFactory::instance().createTriggerDecorator(element));
    }
    ClBookMarkAction* mark = trigger ? ClBookMarkAction::findInstance(trigger->getAction()) : nullptr;
    if (trigger && !mark)
    {
        mark = ClGameHudActionFactory::instance().create<ClBookMarkAction>();
        if (mark)
        {
            trigger->addAction(mark);
        }
    }
    const ClBookTheme& theme = ClBookTheme::instance();
    // Blanked and given the disabled style first, because an index past the last visible page
    // returns below with the item in this state.
    text->setString(static_cast<const char*>(nullptr));
    text->setStyle(theme.getDisabledListItemTextStyle());
    const int row = getVisibleRowIndex(index);
    if (row < 0)
    {
        return;
    }
    const ClLorebookRecord* const record = ClLorebookDB::instance().getRecordByIndex(unsigned(row));
    if (mark)
    {
        mark->setPageName(record->getPageName());
    }
    text->setString(record->getTitle() ? QzStringRegistry::get(QzMakeSymbol(record->getTitle())) : nullptr);
    text->setStyle(theme.getListItemTextStyle());
}

unsigned int ClLorebookDataSource::getCurVisiblePage() const
{
    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    unsigned int page = 0;
    // The current row itself is not counted. With rows visible, hidden, visible and row 2 current,
    // rows 0 and 1 add up to page 1.
    for (unsigned int i = 0; i < mCurIndex && i < lorebook.getRecordCount(); ++i)
    {
        page += lorebook.getRecordByIndex(i)->isPageVisible() ? 1u : 0u;
    }
    return page;
}

int ClLorebookDataSource::getVisibleRowIndex(unsigned int page) const
{
    int row = getNextVisibleItemIndex(-1);
    // The walk must end at -1: passed on, it would start again from the first row.
    for (unsigned int n = 0; n < page && row >= 0; ++n)
    {
        row = getNextVisibleItemIndex(row);
    }
    return row;
}

void ClLorebookDataSource::setCurVisiblePage(unsigned int page)
{
    const int row = getVisibleRowIndex(page);
    if (row >= 0)
    {
        setRecordByIndex(unsigned(row));
    }
}

void ClLorebookDataSource::setNextVisiblePage()
{
    // On the last page this asks for a page that has no row, and the current one stays.
    setCurVisiblePage(getCurVisiblePage() + 1);
}

void ClLorebookDataSource::setPrevVisiblePage()
{
    const unsigned int page = getCurVisiblePage();
    // The page is unsigned, so stepping back from 0 would wrap to a huge number.
    if (page > 0)
    {
        setCurVisiblePage(page - 1);
    }
}

int ClLorebookDataSource::getNextVisibleItemIndex(int row) const
{
    const ClLorebookDB& lorebook = ClLorebookDB::instance();
    // The search starts after the given row, so -1 covers the whole table from row 0.
    for (int i = row < -1 ? 0 : row + 1; i >= 0 && unsigned(i) < lorebook.getRecordCount(); ++i)
    {
        if (lorebook.getRecordByIndex(unsigned(i))->isPageVisible())
        {
            return i;
        }
    }
    return -1;
}

void ClLorebookDataSource::addPageUpdateListener(ClListener<void>* listener)
{
    mPageUpdateListeners.add(listener);
}

void ClLorebookDataSource::removePageUpdateListener(ClListener<void>* listener)
{
    mPageUpdateListeners.remove(listener);
}

void ClLorebookDataSource::clearListeners()
{
    mPageUpdateListeners.clear();
}
