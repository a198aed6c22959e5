#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class InAnchor;

// A container whose children are a menu's items, one of them selected and
// shown by a selector: a widget hung onto the selected item, or a decorator
// wrapped around it. The selection wraps around at either end.
class ClListWidget : public ClWidget
{
public:
    enum SELECTOR_TYPE
    {
        SELECTOR_NONE = 0,
        SELECTOR_WIDGET = 1,
        SELECTOR_DECORATOR = 2,
    };

    ClListWidget() = default;
    ClHashedString getElementType() const override { return scType; }
    void draw() const override {}

    // With an anchor the selector is a widget placed by it, else a decorator.
    // The first item becomes selected; the listeners are not told.
    virtual void setSelector(InHudElement* selector, InAnchor* anchor);
    // Takes the selector off the selected item; nothing stays selected.
    virtual void clearSelector();
    virtual void setNext();
    virtual void setPrevious();
    virtual int getListSize() const;
    // True when the element's widget is, or now becomes, the selected item.
    virtual bool setSelectedListItem(InHudElement* element);
    virtual InHudElement* getLastVisibleListItem();
    // The item `offset` places from the selected one, wrapping; null when empty.
    virtual InHudElement* getByRelativeIndex(int offset) const;

    InHudElement* getSelected() const { return mpSelected; }
    InHudElement* getSelector() const { return mpSelector; }
    InHudElement* getNext() const { return getByRelativeIndex(1); }
    InHudElement* getPrevious() const { return getByRelativeIndex(-1); }
    // The selector moves onto the item and the listeners are told.
    void moveSelectedListItem(InHudElement* item);
    void addSelectionChangeListener(ClListener<void>* listener) { mSelectionChangeListeners.add(listener); }

    static ClListWidget* findInstance(InHudElement* element) { return QzFindElement<ClListWidget>(element); }
    static const ClHashedString scType;

protected:
    // The selector onto the selected item, as its type says.
    void attachSelector();
    void detachSelector();
    int selectedIndex() const { return mpSelected ? getChildIndex(mpSelected) : -1; }
    bool isSelectedWidget(const ClWidget* widget) const { return mpSelected && mpSelected->getWidget() == widget; }

    SELECTOR_TYPE mSelectorType = SELECTOR_NONE;
    InHudElement* mpSelected = nullptr;
    InHudElement* mpSelector = nullptr;
    InAnchor* mpSelectedAnchor = nullptr;
    ClListenerList<void> mSelectionChangeListeners;
    int mTestCounter = 0;
};
