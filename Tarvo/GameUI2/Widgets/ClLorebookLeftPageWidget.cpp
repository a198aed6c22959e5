/*
 * Builds a scroll list fed by the lorebook data source and routes three input events. Next and
 * previous go straight to the data source through their listeners, while a highlight event runs
 * setPageByList, which copies the list's selected index into the source. The current page is held
 * by that singleton, not by this widget.
 */
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Actions/ClEventAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

ClLorebookLeftPageWidget::ClLorebookLeftPageWidget()
{
    ClLorebookDataSource& source = ClLorebookDataSource::instance();
    mpPageElement = elements().createEmptyWidget();
    if (mpPageElement)
    {
        mpPageElement->setWidth(1.0f);
        mpPageElement->setHeight(1.0f);
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    if (input)
    {
        struct Event
        {
            int mMask;
            ClListener<void>* mpListener;
        };
        const Event events[] = {{MASK_NEXT, &mNextPageListener},
                                {MASK_PREV, &mPrevPageListener},
                                {MASK_HIGHLIGHT, &mHighLightListener}};
        for (const Event& event : events)
        {
            if (ClEventAction* const action = ClGameHudActionFactory::instance().create<ClEventAction>())
            {
                action->setMask(event.mMask);
                action->addListener(event.mpListener);
                input->addAction(action);
            }
        }
    }
    // Removing before adding keeps the listener from being entered twice.
    source.removePageUpdateListener(&mUpdatePageListener);
    source.addPageUpdateListener(&mUpdatePageListener);

    const ClBookTheme& theme = ClBookTheme::instance();
    InHudElement* const frame =
        theme.assembleScrollList(0.9f, 0.8f, scVisibleLines, nullptr, input, &mpLorebookList);
    add(mpPageElement, frame, 0.5f, 0.5f, 0.5f, 0.5f);
    if (mpLorebookList)
    {
        // Seven rows serve five visible lines, so two are spare; the data source is attached once
        // they exist.
        for (unsigned int i = 0; i < scListItems; ++i)
        {
            theme.assembleAndAddListItem(mpLorebookList, "", nullptr, -1);
        }
        mpLorebookList->setDataSource(&source);
    }
    add(this, mpPageElement, 0.0f, 0.0f, 0.0f, 0.0f);
    add(this, theme.assembleTitle("XU_23_019"), 0.5f, 0.5f, 0.5f, 0.2f);
}

ClLorebookLeftPageWidget::~ClLorebookLeftPageWidget()
{
    // The listener is a member of this widget, so the data source, a singleton, would be left with
    // a pointer to freed memory if it stayed registered.
    ClLorebookDataSource::instance().removePageUpdateListener(&mUpdatePageListener);
}

void ClLorebookLeftPageWidget::onEnter()
{
    if (mpLorebookList)
    {
        mpLorebookList->notifyContentsChanged(-1);
    }
}

void ClLorebookLeftPageWidget::activatePage()
{
    // Switches just the list's selector; the rows are not touched.
    if (mpLorebookList)
    {
        show(mpLorebookList->getSelector(), true);
    }
}

void ClLorebookLeftPageWidget::deactivatePage()
{
    if (mpLorebookList)
    {
        show(mpLorebookList->getSelector(), false);
    }
}

void ClLorebookLeftPageWidget::setPageByList()
{
    // A negative index means nothing is selected; without this test the cast would turn -1 into
    // 4294967295 and ask for that page.
    if (mpLorebookList && mpLorebookList->getSelectedIndex() >= 0)
    {
        ClLorebookDataSource::instance().setCurVisiblePage(static_cast<unsigned int>(mpLorebookList->getSelectedIndex()));
    }
}
