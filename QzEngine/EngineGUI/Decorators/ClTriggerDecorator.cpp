/*
 * Runs HUD input through a linked chain of actions and translates a controller's state into the
 * bits that chain understands. addAction() builds the chain, trigger() passes a mask through it
 * and returns what is left, and tick() counts down the time in which trigger() refuses input.
 */
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineHID/ClControlDictionary.h"

const ClHashedString ClTriggerDecorator::scType("trigger");

namespace
{
struct ClMaskControl
{
    const char* mpName;
    int mMask;
};
// "HUD_PREV_ITEM" and "HUD_NEXT_ITEM" give no bit.
constexpr ClMaskControl scaControls[] = {
    {"HUD_SELECT", MASK_SELECT},
    {"HUD_BACK", MASK_BACK},
    {"HUD_PREV_WIDGET", MASK_PREV},
    {"HUD_NEXT_WIDGET", MASK_NEXT},
    {"HUD_PREV_VALUE", MASK_PREV_VALUE},
    {"HUD_NEXT_VALUE", MASK_NEXT_VALUE},
    {"HUD_NEXT_SECTION", MASK_NEXT_SECTION},
    {"HUD_PREV_SECTION", MASK_PREV_SECTION},
    {"HUD_CONTINUE", MASK_CONTINUE},
    {"HUD_DRAG_START", MASK_DRAG_START},
    {"HUD_DRAG_END", MASK_DRAG_END},
};
constexpr unsigned int scControlCount = sizeof(scaControls) / sizeof(scaControls[0]);
} // namespace

void ClTriggerDecorator::tick(float machineDt, float gameDt)
{
    ClDecorator::tick(machineDt, gameDt);
    if (mInputRejectionTimer > 0.0f)
    {
        mInputRejectionTimer -= machineDt;
    }
}

void ClTriggerDecorator::addAction(ClHudAction* action)
{
    if (!action)
    {
        return;
    }
    if (!mpAction)
    {
        mpAction = action;
        return;
    }
    ClHudAction* last = mpAction;
    for (;; last = last->getNextAction())
    {
        // Linked twice, the chain would turn into a loop.
        if (last == action)
        {
            return;
        }
        if (!last->getNextAction())
        {
            break;
        }
    }
    last->setNextAction(action);
}

int ClTriggerDecorator::trigger(int mask)
{
    if (mInputRejectionTimer > 0.0f)
    {
        // Zero rather than the mask: the caller sees the input as consumed, so nothing is left to
        // pass to ancestors.
        return 0;
    }
    // With no actions the mask comes back whole. For mask 0x5, one action answering 0x4 and
    // another 0x5 leave 0x5 & 0x4 & 0x5 = 0x4.
    int result = mask;
    for (ClHudAction* action = mpAction; action; action = action->getNextAction())
    {
        result &= action->trigger(mask);
    }
    return result;
}

int ClTriggerDecorator::buildMask(const ClControlDictionary& state)
{
    // Hashed once, on first use.
    static const struct ClHashes
    {
        // Shares its index with scaControls: the symbol at i belongs to the mask at i.
        SYMBOL maSymbol[scControlCount];
        ClHashes()
        {
            for (unsigned int i = 0; i < scControlCount; ++i)
            {
                maSymbol[i] = QzMakeSymbol(scaControls[i].mpName);
            }
        }
    } sHashes;
    int mask = 0;
    for (unsigned int i = 0; i < scControlCount; ++i)
    {
        if (state.getBooleanValue(sHashes.maSymbol[i]))
        {
            mask |= scaControls[i].mMask;
        }
    }
    return mask;
}
