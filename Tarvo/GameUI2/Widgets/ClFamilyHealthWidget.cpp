#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"

#include <algorithm>

void ClFamilyHealthWidget::setMemberVisibility(const char* member, bool visible)
{
    const SYMBOL id = QzMakeSymbol(member);
    SYMBOL* end = maHidden + mHiddenCount;
    SYMBOL* found = std::find(maHidden, end, id);
    if (!visible && found == end && mHiddenCount < scMaxMembers)
    {
        maHidden[mHiddenCount++] = id;
    }
    else if (visible && found != end)
    {
        *found = maHidden[--mHiddenCount];
    }
}

bool ClFamilyHealthWidget::isMemberVisible(const char* member) const
{
    const SYMBOL id = QzMakeSymbol(member);
    return std::find(maHidden, maHidden + mHiddenCount, id) == maHidden + mHiddenCount;
}
