#pragma once
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzEngine/EngineGUI/InScroll.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"

class ClScrollListWidget;

// Scrolls a scroll list a row at a time.
class ClScrollListScrollInterface final : public InScroll
{
public:
    explicit ClScrollListScrollInterface(ClScrollListWidget* list) : mpList(list) {}
    int canScroll() const override;
    void scroll(eScrollDirection direction) override;

private:
    ClScrollListWidget* mpList;
};

// A list seen through a window of slots: slot 0 and the last one lie outside
// it, so items scroll in and out through them with a short eased slide. The
// items are the list's children, or a fixed set of item widgets that a data
// source fills with the rows in view.
class ClScrollListWidget : public ClListWidget
{
public:
    class InDataSource
    {
    public:
        virtual unsigned int getTotal() const = 0;
        // Makes the item show row `index` (below the total).
        virtual void fillItem(InHudElement* item, unsigned int index) const = 0;

    protected:
        ~InDataSource() = default;
    };

    // One slot of the window; slots are an array, linked in array order.
    class ClPositionNode
    {
    public:
        ClPositionNode();
        ClPositionNode(const ClPositionNode&) = delete;
        ClPositionNode& operator=(const ClPositionNode&) = delete;

        // The slot's point (fractions of the list's size), the item's child
        // point, its alpha and the next slot.
        void setNode(float childX, float childY, float x, float y, float alpha, ClPositionNode* next);
        void setNode(float x, float y, float alpha, ClPositionNode* next);
        ClPositionNode* getNext() const { return mpNext; }
        float getX() const { return mX; }
        float getY() const { return mY; }
        float getAlpha() const { return mAlpha; }
        InHudElement* getItem() const { return mpItem; }
        // From another slot the item slides and fades in from there; without
        // one it is placed at once.
        void setItem(InHudElement* item, ClPositionNode* from);
        // Takes the slot's decorators off its item; answers the bare item.
        InHudElement* clear();

    private:
        float mX = 0.5f;
        float mY = 0.5f;
        float mAlpha = 1.0f;
        float mTime = 0.25f;
        ClPositionNode* mpNext = nullptr;
        InHudElement* mpItem = nullptr;
        ClTranslateDecorator mTrans;
        ClColorModulationDecorator mColor;
    };

    enum eSelectorPositionMode
    {
        SELECTOR_POSITION_MODE_DEFAULT = 0,
        SELECTOR_POSITION_MODE_CONTENT = 1,
    };

    ClScrollListWidget() : mScrollInterface(this) {}
    ClHashedString getElementType() const override { return scType; }
    void activate() override;
    void draw() const override {}

    void setSelector(InHudElement* selector, InAnchor* anchor) override;
    void clearSelector() override;
    void setNext() override;
    void setPrevious() override;
    int getListSize() const override;
    bool setSelectedListItem(InHudElement* element) override;
    InHudElement* getLastVisibleListItem() override;
    // No wrap-around: null beyond either end.
    InHudElement* getByRelativeIndex(int offset) const override;

    int getSelectedIndex() const { return mSelectedPosition + mDataOffset; }
    // Clamped into the list.
    void setSelectedByIndex(int index);
    void addIndexChangedListener(ClListener<int>& listener) { mIndexChangedListeners.add(&listener); }
    // Kept equal to the selected index; the list opens on its value.
    void setControlledValue(InControlledValue<int>* value);
    void setDataSource(InDataSource* source);
    void setPositionList(ClPositionNode* first);
    // Lays the window out anew with row `offset` + 1 in slot 1.
    void notifyContentsChanged(int offset);
    void updateSelectorPosition();
    void clearPositionNodes();
    InScroll* getScrollInterface() { return &mScrollInterface; }
    int getDataOffset() const { return mDataOffset; }
    int getTotalPositions() const { return mTotalPositions; }
    void setSelectorPositionMode(eSelectorPositionMode mode, float xOffset)
    {
        mSelectorPositionMode = mode;
        mSelectorPositionXOffset = xOffset;
    }

    static ClScrollListWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClScrollListWidget>(element);
    }
    static const ClHashedString scType;

private:
    ClPositionNode* slot(int index) const;
    int itemCount() const;
    void selectChild(int offset);
    void fillSlots(ClPositionNode* (*from)(ClScrollListWidget&, int));
    void fill(int slotIndex) const;
    void indexChanged();

    ClPositionNode* mpPositionList = nullptr;
    int mSelectedPosition = 1;
    int mTotalPositions = 0;
    int mDataOffset = -1;
    InDataSource* mpDataSource = nullptr;
    ClListenerList<int> mIndexChangedListeners;
    InControlledValue<int>* mpControlledValue = nullptr;
    eSelectorPositionMode mSelectorPositionMode = SELECTOR_POSITION_MODE_DEFAULT;
    float mSelectorPositionXOffset = 0.0f;
    ClScrollListScrollInterface mScrollInterface;
};
