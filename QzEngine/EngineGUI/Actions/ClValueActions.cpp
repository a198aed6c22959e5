/*
 * Turns input masks into value changes on checkboxes, sliders and text selectors. The checkbox and
 * slider actions clear the step bits they use from the mask they go on with, while the cycling
 * actions return the mask unchanged. The slider action also keeps drag state from one trigger to
 * the next. The store-writing action runs the plain cycling first, then reads the position it led
 * to.
 */
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"

#include <cmath>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/ClMachine.h"
#include "QzMath/QzString.h"

const ClHashedString ClCheckboxDefaultAction::scType("checkboxdefault");
const ClHashedString ClSliderDefaultAction::scType("sliderdefault");
const ClHashedString ClCycleValueAction::scType("cyclevalue");
const ClHashedString ClCycleValueWriteStoreAction::scType("cyclevaluewritestore");

int ClCheckboxDefaultAction::trigger(int mask)
{
    const int count = mpCheckbox ? int(mpCheckbox->getChildCount()) : 0;
    // A null checkbox counts as zero children too; leaving here keeps the modulo below from
    // dividing by zero.
    if (count == 0)
    {
        return mask;
    }
    // The child count is the number of states: with three children, next goes from 2 to (2 + 1) %
    // 3 = 0, and previous from 0 to 2.
    if (mask & mNextMask)
    {
        mpCheckbox->setChecked((mpCheckbox->getChecked() + 1) % count);
        mask &= ~mNextMask;
    }
    if (mask & mPreviousMask)
    {
        const int previous = mpCheckbox->getChecked() - 1;
        mpCheckbox->setChecked(previous < 0 ? count - 1 : previous);
        mask &= ~mPreviousMask;
    }
    // Runs after the steps, so a step in the same mask decides which child gets the forward.
    if (mask & mForwardMask)
    {
        InHudElement* shown = mpCheckbox->getChildByIndex(unsigned(mpCheckbox->getChecked()));
        return ClTriggerDecorator::triggerElement(shown, mask) & mForwardMask;
    }
    return mask;
}

bool ClSliderDefaultAction::isCursorOverWidget(float x, float y, ClWidget* widget)
{
    return widget && QzElementContains(widget, x, y);
}

int ClSliderDefaultAction::trigger(int mask)
{
    if (!mpSlider)
    {
        return mask;
    }
    if (mask & MASK_NEXT_VALUE)
    {
        mpSlider->increase();
        mask &= ~MASK_NEXT_VALUE;
    }
    if (mask & MASK_PREV_VALUE)
    {
        mpSlider->decrease();
        mask &= ~MASK_PREV_VALUE;
    }
    if (!ClMachine::supportsScreenPointers())
    {
        return mask;
    }
    ClCursorWidget* cursor = ClCursorWidget::getCurrentCursor();
    if (!cursor)
    {
        return mask;
    }
    // Where the pointer was at the last input update.
    const float x = cursor->getHighlightData().getLastX();
    const float y = cursor->getHighlightData().getLastY();
    if (mbDragging)
    {
        // A trembling pointer does not move the slider.
        if (std::fabs(x - mLastCursorX) >= 3.0f)
        {
            // Updated only when the slider moves, so slow movement adds up: from 100, a pointer at
            // 102 does nothing and one at 103 moves the slider.
            mLastCursorX = x;
            mpSlider->setSliderByCursorPosition(x);
        }
        // Tested after the move, so a large enough last movement still reaches the slider.
        if (mask & MASK_DRAG_END)
        {
            mbDragging = false;
        }
    }
    if (mask & MASK_UNHIGHLIGHT)
    {
        mbDragging = false;
    }
    if (!mbDragging && (mask & MASK_DRAG_START) && isCursorOverWidget(x, y, mpSlider))
    {
        // Only a start on the knob begins a drag; elsewhere on the slider the value jumps to the
        // pointer once.
        if (isCursorOverWidget(x, y, mpSlider->getSliderKnobWidget()))
        {
            mbDragging = true;
            mLastCursorX = x;
        }
        else
        {
            mpSlider->setSliderByCursorPosition(x);
        }
    }
    return mask;
}

void ClCycleValueAction::setWidget(ClTextSelectorWidget* selector)
{
    if (selector)
    {
        mpSelector = selector;
    }
}

int ClCycleValueAction::trigger(int mask)
{
    if (!mpSelector)
    {
        return mask;
    }
    if (mask & MASK_NEXT_VALUE)
    {
        mpSelector->next();
    }
    if (mask & MASK_PREV_VALUE)
    {
        mpSelector->prev();
    }
    return mask;
}

void ClCycleValueWriteStoreAction::setKeyTag(const char* key)
{
    if (key)
    {
        QzStrcpy(maKey, sizeof(maKey), key);
    }
}

int ClCycleValueWriteStoreAction::trigger(int mask)
{
    ClCycleValueAction::trigger(mask);
    // The step bits can be tested again here because the base class leaves the mask as it was.
    if (!mpSelector || !(mask & (MASK_NEXT_VALUE | MASK_PREV_VALUE)) || maKey[0] == 0)
    {
        return mask;
    }
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(maKey));
    if (index == -1)
    {
        return mask;
    }
    const int position = int(mpSelector->getCurrentPosition());
    if (mValueType == eBool)
    {
        ClPersistentStore::sCurrentStore.setRawData(index, position != 0 ? 1u : 0u);
    }
    else if (mValueType == eInt)
    {
        // With one-based counting, position 2 is stored as 3.
        ClPersistentStore::sCurrentStore.setRawData(index, unsigned(position + (mbBaseOne ? 1 : 0)));
    }
    ClPersistentStore::triggerWatchers(index);
    return mask;
}
