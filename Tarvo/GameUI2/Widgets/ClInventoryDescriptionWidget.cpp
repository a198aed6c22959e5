/*
 * Shows one text in a widget of fixed place that scrolls by itself when needed. The constructor
 * builds text and scroller; setStringBySymbol swaps the text and starts the scrolling over.
 */
#include "Tarvo/GameUI2/Widgets/ClInventoryDescriptionWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

ClInventoryDescriptionWidget::ClInventoryDescriptionWidget()
{
    mpTextWidget = widget<ClTextWidget>(elements().createTextWidget());
    // Without a text there is nothing to scroll: both pointers stay null and setStringBySymbol
    // does nothing.
    if (!mpTextWidget)
    {
        return;
    }
    mpTextWidget->setString("The quick brown fox jumps over the lazy dog.");
    mpTextWidget->setStyle(style("bookfont"));
    mpTextWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    mpTextWidget->setJustification(ClTextLayout::JUSTIFY_LEFT);
    mpTextWidget->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
    add(this, mpTextWidget, 0.0f, 0.0f, 0.0f, 0.0f);
    mpScroller = widget<ClScrollDecorator>(elements().createScrollDecorator(mpTextWidget));
    if (mpScroller)
    {
        mpScroller->setAutoScrollY(2.0f);
    }
}

void ClInventoryDescriptionWidget::setStringBySymbol(SYMBOL id)
{
    if (mpTextWidget)
    {
        mpTextWidget->setString(QzStringRegistry::get(id));
    }
    // Rewound after the change, so a new description starts from its beginning, not from where the
    // last one had scrolled to.
    if (mpScroller)
    {
        mpScroller->resetAutoScroll();
    }
}
