/*
 * Opens a subtree when the mask fits; the modal form reuses that and then asks for the focus and
 * the pointer.
 */
#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"

const ClHashedString ClActivateAction::scType("activate");
const ClHashedString ClActivateModalAction::scType("activatemodal");

bool ClActivateAction::applies(int mask) const
{
    return (uint32_t(mask) & mMask) != 0 && mSubtreeName.getSymbol() != 0;
}

int ClActivateAction::trigger(int mask)
{
    if (!applies(mask))
    {
        return mask;
    }
    QzHudManagement::activateElementSubtree(mSubtreeName, mPriority);
    // Only this action's bits are cleared: with mMask 4, a mask of 6 comes back as 2.
    return mask & ~int(mMask);
}

int ClActivateModalAction::trigger(int mask)
{
    const bool applied = applies(mask);
    const int answer = ClActivateAction::trigger(mask);
    if (applied)
    {
        // The focus player is looked up after the subtree has been opened.
        const unsigned int player = mPlayerIndex != 0 ? mPlayerIndex : QzHudManagement::getFocusPlayerIndex();
        QzHudManagement::pushFocusRequest(mSubtreeName, player, 1);
        QzHudManagement::enableScreenPointer(true);
    }
    return answer;
}
