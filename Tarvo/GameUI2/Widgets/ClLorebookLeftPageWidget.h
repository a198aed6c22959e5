/*
 * Declares a page widget that holds its input and update listeners as members, each pairing an
 * object with the method to call. Next and previous are bound to the data source, the others to
 * the widget itself, so no dispatch method is needed here. The theme fills in mpLorebookList,
 * which can stay null, and so the methods test it first.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/DB/ClLorebookDataSource.h"

class ClScrollListWidget;

// The lorebook's left page: the list of the pages the player may read. Next
// and previous move both the list and the data source's current page; the
// pointer picks the page under it.
class ClLorebookLeftPageWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scVisibleLines = 5;
    static constexpr unsigned int scListItems = 7;

    ClLorebookLeftPageWidget();
    ~ClLorebookLeftPageWidget() override;
    ClHashedString getElementType() const override { return scType; }
    static ClLorebookLeftPageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClLorebookLeftPageWidget>(element);
    }
    static inline const ClHashedString scType{"lorebookleftpage"};

    void onEnter();
    void activatePage();
    void deactivatePage();
    void setPageByList();
    // A page update needs no work here; the method gives mUpdatePageListener a target.
    void updatePage() {}

    InHudElement* mpPageElement = nullptr;
    ClScrollListWidget* mpLorebookList = nullptr;
    // These initialisers run before the constructor body, so the listeners are ready when it hands
    // out their addresses.
    ClMethodListener<void, ClLorebookDataSource> mNextPageListener{&ClLorebookDataSource::instance(),
                                                                   &ClLorebookDataSource::setNextVisiblePage};
    ClMethodListener<void, ClLorebookDataSource> mPrevPageListener{&ClLorebookDataSource::instance(),
                                                                   &ClLorebookDataSource::setPrevVisiblePage};
    ClMethodListener<void, ClLorebookLeftPageWidget> mHighLightListener{this,
                                                                        &ClLorebookLeftPageWidget::setPageByList};
    ClMethodListener<void, ClLorebookLeftPageWidget> mUpdatePageListener{this, &ClLorebookLeftPageWidget::updatePage};
    ClMethodListener<void, ClLorebookLeftPageWidget> mSetPageListener{this, &ClLorebookLeftPageWidget::setPageByList};
};
