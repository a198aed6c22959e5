#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

const ClHashedString ClDeactivateAction::scType("deactivate");
const ClHashedString ClRemoveFocusAction::scType("removefocus");

namespace
{
// The name when set, else the name the widget is registered under (empty for none).
ClHashedString subtreeName(const ClHashedString& name, const ClWidget* widget)
{
    return name.getSymbol() != 0 ? name : QzHudManagement::getElementName(widget);
}
} // namespace

void ClDeactivateAction::setSubtreePointer(const InHudElement* element)
{
    mpSubtree = element ? element->getWidget() : nullptr;
}

int ClDeactivateAction::trigger(int mask)
{
    const ClHashedString name = subtreeName(mSubtreeName, mpSubtree);
    if ((uint32_t(mask) & mMask) == 0 || name.getSymbol() == 0)
    {
        return mask;
    }
    QzHudManagement::deactivateElementSubtree(name);
    return mask & ~int(mMask);
}

void ClRemoveFocusAction::setSubtreePointer(const InHudElement* element)
{
    mpSubtreePointer = element ? element->getWidget() : nullptr;
}

int ClRemoveFocusAction::trigger(int mask)
{
    const ClHashedString name = subtreeName(mSubtreeName, mpSubtreePointer);
    if ((mask & MASK_BACK) == 0 || name.getSymbol() == 0)
    {
        return mask;
    }
    QzHudManagement::removeFocusRequest(name);
    return mask & ~MASK_BACK;
}
