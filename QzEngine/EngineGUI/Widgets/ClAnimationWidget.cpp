/*
 * Steps a widget through its children by hiding the current one and showing the next, with the
 * index wrapping at the end.
 */
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"

void ClAnimationWidget::step()
{
    const int count = int(getChildCount());
    if (count < 2)
    {
        return;
    }
    // Children may have gone since the last step.
    const int current = mCurrentChild >= 0 && mCurrentChild < count ? mCurrentChild : count - 1;
    // A stale index counts as the last child, so that step lands on 0; with three children, 1 goes
    // to 2 and 2 goes to 0.
    const int next = current + 1 < count ? current + 1 : 0;
    if (InHudElement* child = getChildByIndex(unsigned(current)))
    {
        child->setVisible(false);
    }
    if (InHudElement* child = getChildByIndex(unsigned(next)))
    {
        child->setVisible(true);
    }
    mCurrentChild = next;
}
