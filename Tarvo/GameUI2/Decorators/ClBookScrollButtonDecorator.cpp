/*
 * Recolours the wrapped image on each draw before the base class draws, and skips both when the
 * scroll or the image is missing.
 */
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"

const ClHashedString ClBookScrollButtonDecorator::scType("bookscrollbutton");

void ClBookScrollButtonDecorator::draw() const
{
    ClImageWidget* image = ClImageWidget::findInstance(mpWrappedComponent);
    if (!mpScroll || !image)
    {
        return;
    }
    const int can = mpScroll->canScroll();
    // With mScrollDir 1, a mask of 3 gives on, 2 grey and 0 off.
    if (can & mScrollDir)
    {
        image->setColor(mOnColor);
    }
    else if (can & ~int(mScrollDir))
    {
        image->setColor(mGreyColor);
    }
    else
    {
        image->setColor(mOffColor);
    }
    ClDecorator::draw();
}
