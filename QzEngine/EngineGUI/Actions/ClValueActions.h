#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

class ClCheckboxWidget;
class ClSliderWidget;
class ClTextSelectorWidget;
class ClWidget;

// Steps a checkbox through its states; a forward mask goes to the shown child.
class ClCheckboxDefaultAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setCheckbox(ClCheckboxWidget* checkbox) { mpCheckbox = checkbox; }
    void setMasks(int next, int previous, int forward)
    {
        mNextMask = next;
        mPreviousMask = previous;
        mForwardMask = forward;
    }
    int getNextMask() const { return mNextMask; }
    int getPreviousMask() const { return mPreviousMask; }

    static const ClHashedString scType;

private:
    ClCheckboxWidget* mpCheckbox = nullptr;
    int mNextMask = MASK_SELECT;
    int mPreviousMask = 0;
    int mForwardMask = 0;
};

// Steps a slider with the value masks and drags it with the pointer.
class ClSliderDefaultAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setSlider(ClSliderWidget* slider) { mpSlider = slider; }
    static bool isCursorOverWidget(float x, float y, ClWidget* widget);
    bool isDragging() const { return mbDragging; }

    static const ClHashedString scType;

private:
    ClSliderWidget* mpSlider = nullptr;
    float mLastCursorX = 0.0f;
    bool mbDragging = false;
};

// Cycles a text selector's entries with the value masks.
class ClCycleValueAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    // Null is ignored.
    void setWidget(ClTextSelectorWidget* selector);

    static const ClHashedString scType;

protected:
    ClTextSelectorWidget* mpSelector = nullptr;
};

// Cycles, then writes the entry's position into the persistent store.
class ClCycleValueWriteStoreAction : public ClCycleValueAction
{
public:
    enum eValueType
    {
        eBool = 0,
        eInt = 1,
        eFloat = 2,
    };
    static constexpr unsigned int scKeyLength = 255;

    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setValueType(eValueType type) { mValueType = type; }
    // Copied, at most 255 characters; null is ignored.
    void setKeyTag(const char* key);
    void setBaseOneIndexed(bool fromOne) { mbBaseOne = fromOne; }

    static const ClHashedString scType;

private:
    eValueType mValueType = eInt;
    char maKey[scKeyLength + 1] = {};
    bool mbBaseOne = false;
};
