// The menu theme's lists: static and scroll lists, their backgrounds,
// selectors, items, anchors and scroll arrows. Leans on the theme's texts and
// finders (ClMenuTheme.cpp).
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include <algorithm>
#include <new>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Themes/ClMenuThemeInternal.h"

using namespace QzMenuThemeParts;

// The cast relies on assembleBox giving an image widget; a box built from another widget type
// would break it.
InHudElement* ClMenuTheme::assembleListBackground(float width, float height) const
{
    ClWidget* box = assembleBox(width, height);
    if (box)
    {
        static_cast<ClImageWidget*>(box)->setColor(getListBackgroundColor());
    }
    return box;
}

// The action decides the look: without one the item gets the disabled style and no trigger here,
// with one the normal style and a trigger that carries the action. Null comes back if the text or
// the trigger cannot be made.
ClTextWidget* ClMenuTheme::assembleListItem(const char* id, ClHudAction* action) const
{
    ClTextWidget* text = assembleText(id);
    if (!text)
    {
        return nullptr;
    }
    if (!action)
    {
        text->setStyle(getDisabledListItemTextStyle());
        return text;
    }
    text->setStyle(getListItemTextStyle());
    ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(elements().createTriggerDecorator(text));
    if (!built(trigger, "list item trigger"))
    {
        return nullptr;
    }
    trigger->addAction(action);
    return text;
}

// The height is a fraction of the parent, for example 0.2 for a list of five rows. The width is
// not set here.
InHudElement* ClMenuTheme::assembleListSelector(float height) const
{
    ClWidget* selector = elements().createImageWidget();
    if (!built(selector, "list selector"))
    {
        return nullptr;
    }
    selector->setHeight(height);
    static_cast<ClImageWidget*>(selector)->setColor(getListSelectorColor());
    return selector;
}

// Connects a trigger to a list, so that input reaching the trigger drives the list. Both pointers
// are used unchecked and must not be null. If the action cannot be made, the trigger is left
// untouched and no scroll sound is added.
void ClMenuTheme::addListAction(ClListWidget* list, ClTriggerDecorator* trigger, bool separateSounds) const
{
    ClListDefaultAction* action = newAction<ClListDefaultAction>("list action");
    if (!action)
    {
        return;
    }
    action->setList(list);
    trigger->addAction(action);
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    if (ClPlaySoundAction* sound = findOrCreatePlaySoundAction(trigger))
    {
        // Scroll lists register the sound once for next and once for previous, static lists once
        // for both masks together.
        if (separateSounds)
        {
            sound->addSoundMask(MASK_NEXT, getListScrollSound());
            sound->addSoundMask(MASK_PREV, getListScrollSound());
        }
        else
        {
            sound->addSoundMask(MASK_NEXT | MASK_PREV, getListScrollSound());
        }
    }
}

// Makes room for the visible rows plus one hidden slot at each end: 5 rows take 7 nodes. The nodes
// are only constructed here; placeScrollListNode gives them position and links.
ClScrollListWidget::ClPositionNode* ClMenuTheme::allocateNodes(unsigned int count)
{
    const unsigned int nodes = count + 2;
    void* memory = ClMemory::allocate(unsigned(sizeof(ClScrollListWidget::ClPositionNode)) * nodes, 16);
    if (!built(memory, "scroll list slots"))
    {
        return nullptr;
    }
    auto* first = static_cast<ClScrollListWidget::ClPositionNode*>(memory);
    for (unsigned int i = 0; i < nodes; ++i)
    {
        // The allocator hands out raw memory, so each node has to be constructed in place before
        // setNode may be called on it.
        new (first + i) ClScrollListWidget::ClPositionNode();
    }
    return first;
}

// Builds background, list, slots and selector, and returns the background, with the list itself
// handed out through out. Nodes given by the caller must hold count + 2 entries, because all of
// them are written. On failure out is not touched.
InHudElement* ClMenuTheme::assembleScrollList(float width, float height, unsigned int count,
                                              ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                              ClScrollListWidget** out) const
{
    // Rows are spaced by 1 / count.
    if (count == 0 || count > 1000)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: a scroll list of %u rows is refused\n", count);
        return nullptr;
    }
    // Null nodes mean the theme allocates them. This comes after the count check, which keeps the
    // size calculation small.
    if (!nodes && !(nodes = allocateNodes(count)))
    {
        return nullptr;
    }
    InHudElement* background = assembleListBackground(width, height);
    ClScrollListWidget* scroll = ClScrollListWidget::findInstance(elements().createScrollListWidget());
    if (!background || !built(scroll, "scroll list"))
    {
        return nullptr;
    }
    background->addChild(scroll->getTopLayer(), assembleScrollListAnchor());
    // Slots 1 to count are the rows; 0 and count + 1 are the hidden ends. They are filled before
    // setPositionList hands them to the list.
    for (unsigned int i = 0; i < count + 2; ++i)
    {
        assembleScrollListNode(nodes, int(i), int(count));
    }
    scroll->setPositionList(nodes);
    // One row high, so it covers exactly one slot. A selector that cannot be made does not fail
    // the list, which then goes without one.
    if (InHudElement* selector = assembleListSelector(1.0f / float(count)))
    {
        scroll->setSelector(selector, assembleScrollListSelectorAnchor());
    }
    // Without a trigger no list action is added here, and the caller has to arrange for scrolling.
    if (trigger)
    {
        addListAction(scroll, trigger, true);
    }
    if (out)
    {
        *out = scroll;
    }
    return background;
}

// The default layout: a single column down the middle, at x 0.5.
void ClMenuTheme::assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const
{
    placeScrollListNode(nodes, index, count, 0.5f, nullptr);
}

// Fills one slot and links it to the next. Only the neighbour's address is taken, so slots may be
// placed in any order. An index outside 0 to count + 1 is ignored, which also guards the division
// by count.
void ClMenuTheme::placeScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count, float x,
                                      const float* childPoint)
{
    if (!nodes || count <= 0 || index < 0 || index > count + 1)
    {
        return;
    }
    // The two end slots are transparent: items scroll in and out there.
    const bool end = index == 0 || index == count + 1;
    // The middle of the row. With 4 rows, slots 1 to 4 sit at 0.125, 0.375, 0.625 and 0.875; the
    // end slots fall outside the list, at -0.125 and 1.125.
    const float y = (float(index) - 0.5f) / float(count);
    // The last slot ends the chain with null.
    ClScrollListWidget::ClPositionNode* next = index == count + 1 ? nullptr : &nodes[index + 1];
    // childPoint holds two floats, the point on the item that is pinned to the slot; without it
    // the shorter setNode is used.
    if (childPoint)
    {
        nodes[index].setNode(childPoint[0], childPoint[1], x, y, end ? 0.0f : 1.0f, next);
    }
    else
    {
        nodes[index].setNode(x, y, end ? 0.0f : 1.0f, next);
    }
}

InAnchor* ClMenuTheme::assembleScrollListAnchor() const
{
    return anchor(0.0f, 0.0f, 0.0f, 0.0f);
}

InAnchor* ClMenuTheme::assembleScrollListItemAnchor() const
{
    return anchor(0.5f, 0.5f, 0.5f, 0.5f);
}

InAnchor* ClMenuTheme::assembleScrollListSelectorAnchor() const
{
    return anchor(0.5f, 0.5f, 0.5f, 0.5f);
}

// With a trigger given, that one drives the list; otherwise the list gets a trigger of its own.
// The top layer is fetched only at the end, after that trigger has been created on the list.
InHudElement* ClMenuTheme::assembleList(ClTriggerDecorator* trigger) const
{
    ClListWidget* list = ClListWidget::findInstance(elements().createListWidget());
    if (!built(list, "list"))
    {
        return nullptr;
    }
    if (!trigger)
    {
        trigger = ClTriggerDecorator::findInstance(elements().createTriggerDecorator(list));
        if (!built(trigger, "list trigger"))
        {
            return nullptr;
        }
    }
    addListAction(list, trigger, false);
    return list->getTopLayer();
}

// Scroll lists are also passed as ClListWidget, so the type is looked up here; the two kinds place
// and size their items differently.
InHudElement* ClMenuTheme::addListItem(ClListWidget* list, InHudElement* item, ClHudAction* action, int index) const
{
    if (ClScrollListWidget* scroll = ClScrollListWidget::findInstance(list))
    {
        return addScrollListItem(scroll, item, action, index);
    }
    return addStaticListItem(list, item, action, index);
}

// The item comes back even when nothing was added. Its action is not attached here: it must
// already sit on the item's trigger, as assembleListItem arranges.
InHudElement* ClMenuTheme::addStaticListItem(ClListWidget* list, InHudElement* item, ClHudAction*, int index) const
{
    if (!list || !item)
    {
        return item;
    }
    const int count = int(list->getChildCount());
    // A negative index means append: with 3 children it becomes 3.
    if (index < 0)
    {
        index = count;
    }
    InAnchor* placed = nullptr;
    if (index > 0 && count > 0)
    {
        // Hangs the item's top centre below the last child, at 1.15 of that child's height,
        // leaving a gap of 0.15. The child is looked up before the insertion, while count - 1
        // still names it.
        placed = ClGameHudAnchorFactory::instance().createRelativeAnchor(0.5f, 0.0f, 0.5f, 1.15f,
                                                                         list->getChildByIndex(unsigned(count - 1)));
        built(placed, "anchor");
    }
    else
    {
        // The first item has no neighbour to hang from and is pinned to the top centre of the
        // list.
        placed = anchor(0.5f, 0.0f, 0.5f, 0.0f);
    }
    if (ClTextWidget* text = ClTextWidget::findInstance(item))
    {
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    }
    item->setAnchor(placed);
    list->insertChild(index, item->getTopLayer());
    // Items without an action get a trigger here too, so the list can highlight them like the
    // others.
    if (ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(item))
    {
        trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    return item;
}

InHudElement* ClMenuTheme::addScrollListItem(ClScrollListWidget* list, InHudElement* item, ClHudAction*,
                                             int index) const
{
    if (!list || !item)
    {
        return item;
    }
    if (index < 0)
    {
        // A negative index becomes the child count less one: with 5 children the item goes in at
        // 4. An empty list gives -1, which the insertion below raises to 0.
        index = int(list->getChildCount()) - 1;
    }
    item->setAnchor(assembleScrollListItemAnchor());
    list->insertChild(std::max(index, 0), item->getTopLayer());
    if (ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(item))
    {
        trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    // The list is told after the insertion, so that it sees the new child.
    list->notifyContentsChanged(-1);
    // Takes off the two hidden end slots: 7 positions are 5 rows, and the item becomes 0.2 high,
    // the same as the selector. With no rows left the height stays as it is, which avoids a
    // division by zero.
    const int rows = list->getTotalPositions() - 2;
    if (rows > 0)
    {
        item->setHeight(1.0f / float(rows));
    }
    return item;
}

// Null means the item could not be made, and then the list is unchanged.
InHudElement* ClMenuTheme::assembleAndAddListItem(ClListWidget* list, const char* id, ClHudAction* action,
                                                  int index) const
{
    ClTextWidget* item = assembleListItem(id, action);
    return item ? addListItem(list, item, action, index) : nullptr;
}

// Makes an arrow a quarter of the given width and a tenth of the given height. The caller places
// the returned decorator; nothing is added to the list here. A null list gives null.
InHudElement* ClMenuTheme::assembleScrollArrow(ClScrollListWidget* list, float width, float height, bool down,
                                               const ClColor& unhighlight) const
{
    ClImageWidget* arrow = list ? assembleImage("ScrollMoreArrow", width * 0.25f, height / 10.0f) : nullptr;
    if (!arrow)
    {
        return nullptr;
    }
    // One picture serves both directions: swapping the top and bottom texture coordinates turns it
    // upside down for down.
    if (down)
    {
        arrow->setUpperLeftUV(0.0f, 1.0f);
        arrow->setLowerRightUV(1.0f, 0.0f);
    }
    arrow->setColor(colour(0, 0, 0, 255));
    arrow->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
    // A pointer on the arrow stands for the same next or previous input that the list action
    // handles.
    addScreenPointerFunctionalityToButton(arrow, down ? MASK_NEXT : MASK_PREV, scWhite, unhighlight, 0.25f);
    InHudElement* made = elements().createBookScrollButtonDecorator(arrow);
    ClBookScrollButtonDecorator* button = ClBookScrollButtonDecorator::findInstance(made);
    if (!built(button, "scroll arrow"))
    {
        return nullptr;
    }
    button->setScrollDirection(down ? InScroll::SCROLL_DOWN : InScroll::SCROLL_UP);
    // Ties the button to this list's scroll state, so the arrow belongs to one list only.
    button->setScrollInterface(list->getScrollInterface());
    // All three are black and differ in alpha: opaque when on, invisible when off and about a
    // quarter opaque (64 of 255) when grey.
    button->setOnColor(colour(0, 0, 0, 255));
    button->setOffColor(colour(0, 0, 0, 0));
    button->setGreyColor(colour(0, 0, 0, 64));
    return made;
}
