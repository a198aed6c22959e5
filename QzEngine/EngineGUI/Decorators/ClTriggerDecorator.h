#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

class ClControlDictionary;
class ClHudAction;

// The abstract events HUD input reaches elements with.
enum eTestMask
{
    MASK_NULL = 0x0,
    MASK_NEXT = 0x1,
    MASK_PREV = 0x2,
    MASK_SELECT = 0x4,
    MASK_BACK = 0x8,
    MASK_ENABLE = 0x10,
    MASK_DISABLE = 0x20,
    MASK_GOTFOCUS = 0x40,
    MASK_LOSTFOCUS = 0x80,
    MASK_NEXT_VALUE = 0x100,
    MASK_PREV_VALUE = 0x200,
    MASK_NEXT_SECTION = 0x400,
    MASK_PREV_SECTION = 0x800,
    MASK_CONTINUE = 0x1000,
    MASK_HIGHLIGHT = 0x2000,
    MASK_UNHIGHLIGHT = 0x4000,
    MASK_DRAG_START = 0x8000,
    MASK_DRAG_END = 0x10000,
    MASK_POINTER = 0x20000
};

// Hands trigger masks to a chain of actions; what no action consumes goes on
// to the ancestors.
class ClTriggerDecorator : public ClDecorator
{
public:
    static constexpr uint32_t scFlagHighlightable = 0x1;
    // While highlighted, a pointer selection sends the selected mask instead.
    static constexpr uint32_t scFlagSelectUnderPointer = 0x2;

    explicit ClTriggerDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}

    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    // Appended at the end of the chain.
    void addAction(ClHudAction* action);
    ClHudAction* getAction() const { return mpAction; }
    // Every action sees the mask as it came; the answer is the bits none consumed.
    int trigger(int mask);
    void setSelectedTriggerMask(int mask) { mSelectedTriggerMask = mask; }
    int getSelectedTriggerMask() const { return mSelectedTriggerMask; }
    // Seconds of machine time during which every mask is swallowed.
    void setInputRejectionTimer(float seconds) { mInputRejectionTimer = seconds; }
    uint32_t getFlags() const { return mFlags; }
    void setFlags(uint32_t flags) { mFlags = flags; }

    static ClTriggerDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClTriggerDecorator>(element);
    }
    // The answer of the trigger decorator on the element's chain, or the mask
    // unchanged when it has none (or there is no element).
    static int triggerElement(InHudElement* element, int mask)
    {
        ClTriggerDecorator* trigger = element ? findInstance(element->getTopLayer()) : nullptr;
        return trigger ? trigger->trigger(mask) : mask;
    }
    // The mask of a controller's HUD controls that are set.
    static int buildMask(const ClControlDictionary& state);

    static const ClHashedString scType;

protected:
    ClHudAction* mpAction = nullptr;
    uint32_t mFlags = 0;
    int mSelectedTriggerMask = 0;
    float mInputRejectionTimer = 0.0f;
};
