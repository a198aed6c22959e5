/*
 * Both actions work out the subtree's name first, then close it or drop its focus request. Without
 * a name or the right bit, the mask goes back untouched for the next action.
 */
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

const ClHashedString ClDeactivateAction::scType("deactivate");
const ClHashedString ClRemoveFocusAction::scType("removefocus");

void ClSubtreeAction::setSubtreePointer(const InHudElement* element)
{
    mpSubtree = element ? element->getWidget() : nullptr;
}

ClHashedString ClSubtreeAction::subtreeName() const
{
    // A name that was set wins over the pointer; otherwise the widget's name is looked up anew at
    // each trigger.
    return mSubtreeName.getSymbol() != 0 ? mSubtreeName : QzHudManagement::getElementName(mpSubtree);
}

int ClDeactivateAction::trigger(int mask)
{
    const ClHashedString name = subtreeName();
    if ((uint32_t(mask) & mMask) == 0 || name.getSymbol() == 0)
    {
        return mask;
    }
    QzHudManagement::deactivateElementSubtree(name);
    return mask & ~int(mMask);
}

int ClRemoveFocusAction::trigger(int mask)
{
    const ClHashedString name = subtreeName();
    if ((mask & MASK_BACK) == 0 || name.getSymbol() == 0)
    {
        return mask;
    }
    QzHudManagement::removeFocusRequest(name);
    return mask & ~MASK_BACK;
}
