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

namespace
{
const ClMenuTheme* spActive = nullptr;

constexpr ClColor colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return ClColor{{r, g, b, a}};
}

// A factory that ran dry: the caller gets null, never a half-built tree written through null.
bool built(const void* result, const char* what)
{
    if (!result)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the %s\n", what);
    }
    return result != nullptr;
}

ClGameHudElementFactory& elements()
{
    return ClGameHudElementFactory::instance();
}

template <typename T> T* newAction(const char* what)
{
    T* action = ClGameHudActionFactory::instance().create<T>();
    built(action, what);
    return action;
}

struct ClButtonKind
{
    unsigned int mBit;
    const char* mpTextId;
    int mMask;
    float maAnchor[4];
};

constexpr float scBottomRight[4] = {1.0f, 1.0f, 0.98f, 0.98f};
constexpr float scBottomLeft[4] = {0.0f, 1.0f, 0.02f, 0.98f};
constexpr float scLeftOfCentre[4] = {1.0f, 1.0f, 0.45f, 0.98f};
constexpr float scRightOfCentre[4] = {0.0f, 1.0f, 0.55f, 0.98f};
constexpr float scBottomCentre[4] = {0.5f, 1.0f, 0.5f, 0.98f};

#define QZ_KIND(bit, id, mask, where) {bit, id, mask, {where[0], where[1], where[2], where[3]}}
const ClButtonKind scaButtonKinds[ClDialogButton::scKindCount] = {
    QZ_KIND(0x1, "XU_16_049", MASK_SELECT, scBottomRight),
    QZ_KIND(0x2, "XU_16_052", MASK_SELECT, scBottomRight),
    QZ_KIND(0x4, "XU_16_053", MASK_SELECT, scBottomLeft),
    QZ_KIND(0x8, "XU_16_054", MASK_SELECT, scBottomRight),
    QZ_KIND(0x10, "XU_16_055", MASK_SELECT, scBottomRight),
    QZ_KIND(0x20, "XU_16_056", MASK_SELECT, scBottomRight),
    QZ_KIND(0x40, "XU_16_057", MASK_BACK, scBottomLeft),
    QZ_KIND(0x80, "XU_16_058", MASK_BACK, scBottomRight),
    QZ_KIND(0x100, "XU_16_059", MASK_BACK, scBottomLeft),
    QZ_KIND(0x200, "XU_16_060", MASK_BACK, scBottomLeft),
    QZ_KIND(0x400, "XU_16_061", MASK_BACK, scBottomLeft),
    QZ_KIND(0x800, "XU_16_062", MASK_BACK, scBottomLeft),
    QZ_KIND(0x1000, "XU_16_050", MASK_BACK, scBottomLeft),
    QZ_KIND(0x2000, "XU_16_063", MASK_PREV_VALUE, scLeftOfCentre),
    QZ_KIND(0x4000, "XU_16_064", MASK_NEXT_VALUE, scRightOfCentre),
    QZ_KIND(0x8000, "XU_16_065", MASK_NEXT_VALUE, scBottomCentre),
    QZ_KIND(0x10000, "XU_16_066", MASK_PREV_VALUE, scLeftOfCentre),
    QZ_KIND(0x20000, "XU_16_067", MASK_NEXT_VALUE, scRightOfCentre),
};
#undef QZ_KIND

const ClButtonKind* findKind(unsigned int bit)
{
    for (const ClButtonKind& kind : scaButtonKinds)
    {
        if (kind.mBit == bit)
        {
            return &kind;
        }
    }
    return nullptr;
}

const ClColor scWhite = colour(255, 255, 255, 255);
const ClColor scHalfWhite = colour(255, 255, 255, 127);
} // namespace

ClMenuTheme::ClMenuTheme()
    : mBackgroundColor(colour(10, 10, 180, 255)), mListBackgroundColor(colour(50, 50, 200, 255)),
      mListSelectorColor(colour(255, 255, 0, 100)), mListSelectorHighlightColor(colour(255, 255, 0, 100)),
      mSliderForegroundColor(colour(0, 0, 0, 255)), mSliderBackgroundColor(colour(100, 90, 70, 180)),
      mBorderColor(colour(255, 255, 255, 255)), mTextHighlightModulationColor(colour(255, 255, 255, 255)),
      mTextUnhighlightModulationColor(colour(255, 255, 255, 180)), mTextHighlightChangeTime(0.25f),
      mpTextStyle("menu"), mpDisabledTextStyle("menu"), mpNavigationTextStyle("menu"), mpTitleTextStyle("menu"),
      mpListItemTextStyle("menu_list"), mpDisabledListItemTextStyle("menuDisabled"), mpDialogTextStyle("dialog"),
      mDialogOpenSound("DialogOpen"), mDialogCloseSound("DialogClose"), mListScrollSound("ListScroll"),
      mSliderSound("Slider"), mCheckboxSound("Checkbox")
{
}

ClMenuTheme& ClMenuTheme::instance()
{
    static ClMenuTheme sInstance;
    return sInstance;
}

void ClMenuTheme::setActive(const ClMenuTheme* theme)
{
    spActive = theme;
}

const ClMenuTheme* ClMenuTheme::getActive()
{
    return spActive;
}

const ClTextStyle* ClMenuTheme::getTextStyle() const
{
    return QzTextStyleManagement::getByName(mpTextStyle);
}

const ClTextStyle* ClMenuTheme::getDisabledTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDisabledTextStyle);
}

const ClTextStyle* ClMenuTheme::getNavigationTextStyle() const
{
    return QzTextStyleManagement::getByName(mpNavigationTextStyle);
}

const ClTextStyle* ClMenuTheme::getTitleTextStyle() const
{
    return QzTextStyleManagement::getByName(mpTitleTextStyle);
}

const ClTextStyle* ClMenuTheme::getListItemTextStyle() const
{
    return QzTextStyleManagement::getByName(mpListItemTextStyle);
}

const ClTextStyle* ClMenuTheme::getDisabledListItemTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDisabledListItemTextStyle);
}

const ClTextStyle* ClMenuTheme::getDialogTextStyle() const
{
    return QzTextStyleManagement::getByName(mpDialogTextStyle);
}

InAnchor* ClMenuTheme::anchor(float childX, float childY, float parentX, float parentY)
{
    InAnchor* made = ClGameHudAnchorFactory::instance().createParentAnchor(childX, childY, parentX, parentY);
    built(made, "anchor");
    return made;
}

ClTextWidget* ClMenuTheme::assembleStyledText(ClTextWidget* text, const char* id, const ClTextStyle* style) const
{
    if (!built(text, "text"))
    {
        return nullptr;
    }
    if (id)
    {
        text->setString(QzMakeSymbol(id));
    }
    text->setStyle(style);
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    text->setVisible(true);
    return text;
}

ClTextWidget* ClMenuTheme::assembleText(const char* id) const
{
    return assembleStyledText(ClTextWidget::findInstance(elements().createTextWidget()), id, getTextStyle());
}

ClTextWidget* ClMenuTheme::assembleBufferedText(const char* id, unsigned int size) const
{
    // Found by its own type: a buffered text is not found as a plain text.
    return assembleStyledText(ClBufferedTextWidget::findInstance(elements().createBufferedTextWidget(size)), id,
                              getTextStyle());
}

ClTextWidget* ClMenuTheme::assembleTitle(const char* id) const
{
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getTitleTextStyle());
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    }
    return text;
}

ClTextWidget* ClMenuTheme::assembleNavigationText(const char* id) const
{
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getNavigationTextStyle());
    }
    return text;
}

ClTextWidget* ClMenuTheme::assembleDialogText(const char* id) const
{
    ClTextWidget* text = assembleText(id);
    if (text)
    {
        text->setStyle(getDialogTextStyle());
    }
    return text;
}

ClWidget* ClMenuTheme::assembleBox(float width, float height) const
{
    ClWidget* box = elements().createImageWidget();
    if (!built(box, "box"))
    {
        return nullptr;
    }
    box->setWidth(width);
    box->setHeight(height);
    return box;
}

InHudElement* ClMenuTheme::assembleBackground(float width, float height) const
{
    ClWidget* box = assembleBox(width, height);
    if (!box)
    {
        return nullptr;
    }
    static_cast<ClImageWidget*>(box)->setColor(getBackgroundColor());
    ClOutlineDecorator* outline = ClOutlineDecorator::findInstance(elements().createOutlineDecorator(box));
    if (!built(outline, "background outline"))
    {
        return nullptr;
    }
    outline->setOutlineColor(getBorderColor());
    return box;
}

InHudElement* ClMenuTheme::assembleListBackground(float width, float height) const
{
    ClWidget* box = assembleBox(width, height);
    if (box)
    {
        static_cast<ClImageWidget*>(box)->setColor(getListBackgroundColor());
    }
    return box;
}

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
        new (first + i) ClScrollListWidget::ClPositionNode();
    }
    return first;
}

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
    for (unsigned int i = 0; i < count + 2; ++i)
    {
        assembleScrollListNode(nodes, int(i), int(count));
    }
    scroll->setPositionList(nodes);
    if (InHudElement* selector = assembleListSelector(1.0f / float(count)))
    {
        scroll->setSelector(selector, assembleScrollListSelectorAnchor());
    }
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

void ClMenuTheme::assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const
{
    placeScrollListNode(nodes, index, count, 0.5f, nullptr);
}

void ClMenuTheme::placeScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count, float x,
                                      const float* childPoint)
{
    if (!nodes || count <= 0 || index < 0 || index > count + 1)
    {
        return;
    }
    // The two end slots are transparent: items scroll in and out there.
    const bool end = index == 0 || index == count + 1;
    const float y = (float(index) - 0.5f) / float(count);
    ClScrollListWidget::ClPositionNode* next = index == count + 1 ? nullptr : &nodes[index + 1];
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

InHudElement* ClMenuTheme::addListItem(ClListWidget* list, InHudElement* item, ClHudAction* action, int index) const
{
    if (ClScrollListWidget* scroll = ClScrollListWidget::findInstance(list))
    {
        return addScrollListItem(scroll, item, action, index);
    }
    return addStaticListItem(list, item, action, index);
}

InHudElement* ClMenuTheme::addStaticListItem(ClListWidget* list, InHudElement* item, ClHudAction*, int index) const
{
    if (!list || !item)
    {
        return item;
    }
    const int count = int(list->getChildCount());
    if (index < 0)
    {
        index = count;
    }
    InAnchor* placed = nullptr;
    if (index > 0 && count > 0)
    {
        placed = ClGameHudAnchorFactory::instance().createRelativeAnchor(0.5f, 0.0f, 0.5f, 1.15f,
                                                                         list->getChildByIndex(unsigned(count - 1)));
        built(placed, "anchor");
    }
    else
    {
        placed = anchor(0.5f, 0.0f, 0.5f, 0.0f);
    }
    if (ClTextWidget* text = ClTextWidget::findInstance(item))
    {
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    }
    item->setAnchor(placed);
    list->insertChild(index, item->getTopLayer());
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
        index = int(list->getChildCount()) - 1;
    }
    item->setAnchor(assembleScrollListItemAnchor());
    list->insertChild(std::max(index, 0), item->getTopLayer());
    if (ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(item))
    {
        trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    list->notifyContentsChanged(-1);
    const int rows = list->getTotalPositions() - 2;
    if (rows > 0)
    {
        item->setHeight(1.0f / float(rows));
    }
    return item;
}

InHudElement* ClMenuTheme::assembleAndAddListItem(ClListWidget* list, const char* id, ClHudAction* action,
                                                  int index) const
{
    ClTextWidget* item = assembleListItem(id, action);
    return item ? addListItem(list, item, action, index) : nullptr;
}

ClWidget* ClMenuTheme::assembleInertSlider(float low, float high, float value, char increments, float width,
                                           float height) const
{
    ClSliderWidget* slider = ClSliderWidget::findInstance(elements().createSliderWidget());
    if (!built(slider, "slider"))
    {
        return nullptr;
    }
    slider->setWidth(width);
    slider->setHeight(height);
    slider->setRange(low, high);
    slider->setIncrements(increments);
    slider->setSlider(std::clamp(value, std::min(low, high), std::max(low, high)));
    slider->setBackgroundColor(getSliderBackgroundColor());
    slider->setForegroundColor(getSliderForegroundColor());
    return slider;
}

ClWidget* ClMenuTheme::assembleSlider(InControlledValue<float>& value, float low, float high, char increments,
                                      float width, float height, ClWidget* host) const
{
    ClSliderWidget* slider =
        ClSliderWidget::findInstance(assembleInertSlider(low, high, value.get(), increments, width, height));
    if (!slider)
    {
        return nullptr;
    }
    struct ClPart
    {
        float mWidth;
        const ClColor& mColour;
        void (ClSliderWidget::*mSet)(ClWidget*);
        int mMask;
    } const parts[] = {
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setDecreaseButtonWidget, MASK_PREV_VALUE},
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setIncreaseButtonWidget, MASK_NEXT_VALUE},
        {1.0f, getSliderForegroundColor(), &ClSliderWidget::setFillWidget, MASK_DRAG_START},
        {0.1f, getSliderBackgroundColor(), &ClSliderWidget::setSliderKnobWidget, MASK_DRAG_START},
    };
    for (const ClPart& part : parts)
    {
        ClWidget* box = assembleBox(part.mWidth, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        static_cast<ClImageWidget*>(box)->setColor(part.mColour);
        // Decorated first: the slider links the part's top layer in.
        addScreenPointerFunctionalityToButton(box, part.mMask, scWhite, scHalfWhite, 0.25f);
        (slider->*part.mSet)(box);
    }
    return bindSlider(slider, value, host);
}

ClWidget* ClMenuTheme::bindSlider(ClSliderWidget* slider, InControlledValue<float>& value, ClWidget* host) const
{
    slider->setControlledValue(&value);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(host ? static_cast<InHudElement*>(host) : slider);
    ClSliderDefaultAction* action = newAction<ClSliderDefaultAction>("slider action");
    if (!trigger || !action)
    {
        return nullptr;
    }
    action->setSlider(slider);
    trigger->addAction(action);
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    if (ClPlaySoundAction* sound = findOrCreatePlaySoundAction(trigger))
    {
        sound->addSoundMask(MASK_PREV_VALUE | MASK_NEXT_VALUE | MASK_DRAG_START, getSliderSound());
    }
    return slider;
}

ClWidget* ClMenuTheme::assembleTexturedSlider(InControlledValue<float>& value, float low, float high,
                                              char increments, float width, float height, ClWidget* host) const
{
    ClSliderWidget* slider =
        ClSliderWidget::findInstance(assembleInertSlider(low, high, value.get(), increments, width, height));
    if (!slider)
    {
        return nullptr;
    }
    // Only the parts draw.
    slider->setBackgroundColor(colour(0, 0, 0, 0));
    slider->setForegroundColor(colour(0, 0, 0, 0));
    struct ClPart
    {
        float mWidth;
        const char* mpTexture;
        bool mbMirrored;
        const ClColor& mColour;
        void (ClSliderWidget::*mSet)(ClWidget*);
        int mMask;
    } const parts[] = {
        {0.25f, "SliderEnd", true, getSliderBackgroundColor(), &ClSliderWidget::setDecreaseButtonWidget,
         MASK_PREV_VALUE},
        {0.25f, "SliderEnd", false, getSliderBackgroundColor(), &ClSliderWidget::setIncreaseButtonWidget,
         MASK_NEXT_VALUE},
        {1.0f, "SliderTrack", false, getSliderBackgroundColor(), &ClSliderWidget::setTrackWidget, MASK_DRAG_START},
        {0.15f, "SliderKnob", false, getSliderForegroundColor(), &ClSliderWidget::setSliderKnobWidget,
         MASK_DRAG_START},
    };
    for (const ClPart& part : parts)
    {
        ClImageWidget* box = assembleImage(part.mpTexture, part.mWidth, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        if (part.mbMirrored)
        {
            box->setUpperLeftUV(1.0f, 0.0f);
            box->setLowerRightUV(0.0f, 1.0f);
        }
        box->setColor(part.mColour);
        addScreenPointerFunctionalityToButton(box, part.mMask, scWhite, scHalfWhite, 0.25f);
        (slider->*part.mSet)(box);
    }
    return bindSlider(slider, value, host);
}

ClWidget* ClMenuTheme::assembleTextCheckbox(float width, float height) const
{
    ClWidget* checkbox = elements().createCheckboxWidget();
    if (!built(checkbox, "checkbox"))
    {
        return nullptr;
    }
    checkbox->setWidth(width);
    checkbox->setHeight(height);
    // Child 0 shows while off, child 1 while on.
    for (const char* id : {"XU_09_004", "XU_09_003"})
    {
        ClTextWidget* text = assembleText(id);
        if (!text)
        {
            return nullptr;
        }
        checkbox->addChild(text->getTopLayer(), anchor(0.0f, 0.0f, 0.0f, 0.0f));
    }
    return checkbox;
}

ClImageWidget* ClMenuTheme::assembleImage(const char* texture, float width, float height) const
{
    ClImageWidget* image = ClImageWidget::findInstance(assembleBox(width, height));
    if (!image)
    {
        return nullptr;
    }
    if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
    {
        image->setTextureAsset(retriever->getTexture(texture));
    }
    return image;
}

bool ClMenuTheme::fillsSafeZone()
{
    const int* trueRatio = static_cast<const int*>(ClDevConfiguration::get("UI_SCREENS_USE_TRUE_4x3_ASPECT_RATIO"));
    return !(trueRatio && *trueRatio > 0);
}

InHudElement* ClMenuTheme::assembleAspectRatio(InHudElement* element, bool fillSafeZone) const
{
    if (!element)
    {
        return nullptr;
    }
    InHudElement* made = elements().createAspectRatioDecorator(element);
    ClAspectRatioDecorator* aspect = ClAspectRatioDecorator::findInstance(made);
    if (!built(aspect, "aspect-ratio decorator"))
    {
        return nullptr;
    }
    aspect->setAspectRatio(1.33f, fillSafeZone);
    return made;
}

ClWidget* ClMenuTheme::assembleLabeledSlider(const char* label, InControlledValue<float>& value, float low,
                                             float high, char increments) const
{
    ClWidget* row = elements().createEmptyWidget();
    if (!built(row, "slider row"))
    {
        return nullptr;
    }
    ClTextWidget* text = assembleText(label);
    ClWidget* slider = assembleSlider(value, low, high, increments, 0.5f, 0.6f, row);
    if (!text || !slider)
    {
        return nullptr;
    }
    row->addChild(text->getTopLayer(), anchor(0.0f, 0.5f, 0.02f, 0.5f));
    row->addChild(slider->getTopLayer(), anchor(1.0f, 0.5f, 0.95f, 0.5f));
    return row;
}

ClWidget* ClMenuTheme::assembleInertCheckbox(float width, float height) const
{
    ClWidget* checkbox = elements().createCheckboxWidget();
    if (!built(checkbox, "checkbox"))
    {
        return nullptr;
    }
    checkbox->setWidth(width);
    checkbox->setHeight(height);
    // Child 0 shows while off, child 1 while on.
    for (const ClColor& shade : {colour(0, 0, 0, 255), scWhite})
    {
        ClWidget* box = assembleBox(1.0f, 1.0f);
        if (!box)
        {
            return nullptr;
        }
        static_cast<ClImageWidget*>(box)->setColor(shade);
        checkbox->addChild(box->getTopLayer(), anchor(0.5f, 0.5f, 0.5f, 0.5f));
    }
    return checkbox;
}

ClWidget* ClMenuTheme::assembleCheckbox(InControlledValue<bool>& value, float width, float height,
                                        ClWidget* host) const
{
    ClCheckboxWidget* checkbox = ClCheckboxWidget::findInstance(assembleInertCheckbox(width, height));
    if (!checkbox)
    {
        return nullptr;
    }
    checkbox->setControlledValue(&value);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(host ? static_cast<InHudElement*>(host) : checkbox);
    ClCheckboxDefaultAction* action = newAction<ClCheckboxDefaultAction>("checkbox action");
    ClPlaySoundAction* sound = newAction<ClPlaySoundAction>("checkbox sound");
    if (!trigger || !action || !sound)
    {
        return nullptr;
    }
    action->setCheckbox(checkbox);
    action->setMasks(MASK_NEXT_VALUE | MASK_PREV_VALUE, 0, 0);
    trigger->addAction(action);
    sound->addSoundMask(MASK_SELECT, getCheckboxSound());
    trigger->addAction(sound);
    return checkbox;
}

ClWidget* ClMenuTheme::assembleLabeledCheckbox(const char* label, InControlledValue<bool>& value) const
{
    ClWidget* row = elements().createEmptyWidget();
    if (!built(row, "checkbox row"))
    {
        return nullptr;
    }
    ClTextWidget* text = assembleText(label);
    ClWidget* checkbox = assembleCheckbox(value, 0.05f, 0.4f, row);
    if (!text || !checkbox)
    {
        return nullptr;
    }
    row->addChild(text->getTopLayer(), anchor(0.0f, 0.5f, 0.02f, 0.5f));
    row->addChild(checkbox->getTopLayer(), anchor(1.0f, 0.5f, 0.95f, 0.5f));
    return row;
}

InHudElement* ClMenuTheme::assembleEmptyDialog(float width, float height, bool closeOnBack, ClWidget* content) const
{
    InHudElement* background = assembleBackground(width, height);
    if (!background)
    {
        return nullptr;
    }
    InHudElement* body = content ? static_cast<InHudElement*>(content) : background->getWidget();
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(body);
    if (!trigger)
    {
        return nullptr;
    }
    if (closeOnBack)
    {
        ClDeactivateAction* close = newAction<ClDeactivateAction>("dialog close action");
        if (!close)
        {
            return nullptr;
        }
        close->setSubtreePointer(body);
        trigger->addAction(close);
    }
    ClPlaySoundAction* sound = findOrCreatePlaySoundAction(trigger);
    ClFocusColorAction* focus = newAction<ClFocusColorAction>("dialog focus action");
    if (!sound || !focus)
    {
        return nullptr;
    }
    sound->addSoundMask(MASK_GOTFOCUS, getDialogOpenSound());
    sound->addSoundMask(MASK_LOSTFOCUS, getDialogCloseSound());
    focus->setSubtree(body);
    focus->setAlpha(0.4f);
    focus->setChangeTime(0.25f);
    trigger->addAction(focus);
    return background;
}

InHudElement* ClMenuTheme::assembleDialog(const char* title, float width, float height, bool closeOnBack) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, closeOnBack, nullptr);
    if (dialog && title && *title)
    {
        ClTextWidget* text = assembleTitle(title);
        if (!text)
        {
            return nullptr;
        }
        dialog->getWidget()->addChild(text->getTopLayer(), assembleDialogTitleAnchor());
    }
    return dialog;
}

InAnchor* ClMenuTheme::assembleDialogTitleAnchor() const
{
    return anchor(0.5f, 0.0f, 0.5f, 0.01f);
}

namespace
{
// The message of a message or confirmation dialog: centred, 0.85 of the width.
ClTextWidget* addMessage(const ClMenuTheme& theme, InHudElement* dialog, const char* id, InAnchor* where)
{
    ClTextWidget* text = theme.assembleText(id);
    if (!text)
    {
        return nullptr;
    }
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    text->setWidth(0.85f);
    dialog->getWidget()->addChild(text->getTopLayer(), where);
    return text;
}

ClTextWidget* addButton(const ClMenuTheme& theme, InHudElement* dialog, const char* id, int mask, InAnchor* where)
{
    ClTextWidget* button = theme.assembleText(id);
    if (!button)
    {
        return nullptr;
    }
    theme.addScreenPointerFunctionalityToButton(button, mask);
    dialog->getWidget()->addChild(button->getTopLayer(), where);
    return button;
}

bool addClose(const ClMenuTheme& theme, InHudElement* dialog, unsigned int mask)
{
    ClTriggerDecorator* trigger = theme.findOrCreateTriggerDecorator(dialog);
    ClDeactivateAction* close = newAction<ClDeactivateAction>("dialog close action");
    if (!trigger || !close)
    {
        return false;
    }
    close->setMask(mask);
    close->setSubtreePointer(dialog);
    trigger->addAction(close);
    return true;
}
} // namespace

InHudElement* ClMenuTheme::assembleMessageDialog(const char* id, float width, float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, false, nullptr);
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addButton(*this, dialog, "XU_16_049", MASK_SELECT, anchor(0.5f, 0.5f, 0.5f, 0.9f)) ||
        !addClose(*this, dialog, MASK_SELECT))
    {
        return nullptr;
    }
    return dialog;
}

InHudElement* ClMenuTheme::assembleContinueDialog(const char* id, float width, float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, false, nullptr);
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addClose(*this, dialog, MASK_CONTINUE))
    {
        return nullptr;
    }
    return dialog;
}

InHudElement* ClMenuTheme::assembleConfirmationDialog(const char* id, ClHudAction* yes, ClHudAction* no, float width,
                                                      float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, true, nullptr);
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addButton(*this, dialog, "XU_16_049", MASK_SELECT, anchor(0.5f, 0.5f, 0.5f, 0.8f)) ||
        !addButton(*this, dialog, "XU_16_050", MASK_BACK, anchor(0.5f, 0.5f, 0.5f, 0.9f)) ||
        !addClose(*this, dialog, MASK_SELECT))
    {
        return nullptr;
    }
    // Every action sees the whole mask: yes and no pick their own answer.
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(dialog);
    if (yes)
    {
        trigger->addAction(yes);
    }
    if (no)
    {
        trigger->addAction(no);
    }
    return dialog;
}

const char* ClMenuTheme::getDialogButtonTextId(unsigned int kind)
{
    const ClButtonKind* found = findKind(kind);
    return found ? found->mpTextId : nullptr;
}

int ClMenuTheme::getDialogButtonMask(unsigned int kind)
{
    const ClButtonKind* found = findKind(kind);
    return found ? found->mMask : 0;
}

void ClMenuTheme::addDialogButtons(InHudElement* dialog, unsigned int kinds) const
{
    if (!dialog)
    {
        return;
    }
    for (const ClButtonKind& kind : scaButtonKinds)
    {
        if (kinds & kind.mBit)
        {
            InAnchor* where = assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType(kind.mBit));
            assembleDialogTextButton(dialog, kind.mpTextId, where, kind.mMask);
        }
    }
}

ClDialogButton ClMenuTheme::assembleDialogTextButton(InHudElement* parent, const char* id, InAnchor* where,
                                                     int mask) const
{
    ClDialogButton button;
    if (!parent)
    {
        return button;
    }
    ClTextWidget* text = assembleNavigationText(id);
    if (!text)
    {
        return button;
    }
    parent->getWidget()->addChild(text->getTopLayer(), where);
    button.mpElement = text;
    if (mask != 0 && ClMachine::supportsScreenPointers())
    {
        button.mpHighlightColorAction =
            assembleDialogButtonHighlightColorAction(text, mTextHighlightModulationColor,
                                                     mTextUnhighlightModulationColor, mTextHighlightChangeTime);
        button.mpTrigger = findOrCreateTriggerDecorator(text);
        if (button.mpTrigger && button.mpHighlightColorAction)
        {
            button.mpTrigger->setFlags(button.mpTrigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
            button.mpTrigger->addAction(button.mpHighlightColorAction);
            button.mpTrigger->setFlags(button.mpTrigger->getFlags() | ClTriggerDecorator::scFlagSelectUnderPointer);
            button.mpTrigger->setSelectedTriggerMask(mask);
        }
    }
    return button;
}

void ClMenuTheme::addScreenPointerFunctionalityToButton(InHudElement* element, int mask) const
{
    addScreenPointerFunctionalityToButton(element, mask, mTextHighlightModulationColor,
                                          mTextUnhighlightModulationColor, mTextHighlightChangeTime);
}

void ClMenuTheme::addScreenPointerFunctionalityToButton(InHudElement* element, int mask, const ClColor& highlight,
                                                        const ClColor& unhighlight, float time) const
{
    if (!element || mask == 0 || !ClMachine::supportsScreenPointers())
    {
        return;
    }
    ClHighlightColorAction* action = assembleDialogButtonHighlightColorAction(element, highlight, unhighlight, time);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(element);
    if (!action || !trigger)
    {
        return;
    }
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    trigger->addAction(action);
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagSelectUnderPointer);
    trigger->setSelectedTriggerMask(mask | MASK_POINTER);
}

InAnchor* ClMenuTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const
{
    return assembleDialogButtonAnchor(kind, scBottomLeft[2], scBottomRight[2]);
}

InAnchor* ClMenuTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind, float left,
                                                  float right) const
{
    const ClButtonKind* found = findKind(unsigned(kind));
    if (!found)
    {
        return anchor(0.5f, 0.5f, 0.5f, 0.5f);
    }
    float parentX = found->maAnchor[2];
    if (parentX == scBottomLeft[2])
    {
        parentX = left;
    }
    else if (parentX == scBottomRight[2])
    {
        parentX = right;
    }
    return anchor(found->maAnchor[0], found->maAnchor[1], parentX, found->maAnchor[3]);
}

InHudElement* ClMenuTheme::assembleScrollArrow(ClScrollListWidget* list, float width, float height, bool down,
                                               const ClColor& unhighlight) const
{
    ClImageWidget* arrow = list ? assembleImage("ScrollMoreArrow", width * 0.25f, height / 10.0f) : nullptr;
    if (!arrow)
    {
        return nullptr;
    }
    if (down)
    {
        arrow->setUpperLeftUV(0.0f, 1.0f);
        arrow->setLowerRightUV(1.0f, 0.0f);
    }
    arrow->setColor(colour(0, 0, 0, 255));
    arrow->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
    addScreenPointerFunctionalityToButton(arrow, down ? MASK_NEXT : MASK_PREV, scWhite, unhighlight, 0.25f);
    InHudElement* made = elements().createBookScrollButtonDecorator(arrow);
    ClBookScrollButtonDecorator* button = ClBookScrollButtonDecorator::findInstance(made);
    if (!built(button, "scroll arrow"))
    {
        return nullptr;
    }
    button->setScrollDirection(down ? InScroll::SCROLL_DOWN : InScroll::SCROLL_UP);
    button->setScrollInterface(list->getScrollInterface());
    button->setOnColor(colour(0, 0, 0, 255));
    button->setOffColor(colour(0, 0, 0, 0));
    button->setGreyColor(colour(0, 0, 0, 64));
    return made;
}

ClHighlightColorAction* ClMenuTheme::assembleDialogButtonHighlightColorAction(InHudElement* element,
                                                                              const ClColor& highlight,
                                                                              const ClColor& unhighlight,
                                                                              float time) const
{
    ClHighlightColorAction* action = newAction<ClHighlightColorAction>("highlight action");
    if (!action)
    {
        return nullptr;
    }
    action->setSubtree(element);
    action->setHighlightColor(highlight);
    action->setUnhighlightColor(unhighlight);
    action->setChangeTime(time);
    action->setStateUnhighlighted();
    return action;
}

ClHudAction* ClMenuTheme::assembleModalActivation(const char* name, InHudElement* element,
                                                  QzHudManagement::ePriority priority) const
{
    const ClHashedString hashed(name);
    if (element)
    {
        QzHudManagement::registerNamedElement(hashed, element, QzHudManagement::eManager0);
    }
    ClActivateModalAction* action = newAction<ClActivateModalAction>("modal activation");
    if (action)
    {
        action->setPriority(priority);
        action->setSubtreeName(hashed);
    }
    return action;
}

ClHudAction* ClMenuTheme::assembleTransition(const char* level, const char* movie, int respawnId) const
{
    ClTransitionAction* action = newAction<ClTransitionAction>("transition action");
    if (action)
    {
        action->setMovieName(movie ? movie : "");
        action->setLevelName(level);
        action->setRespawnId(respawnId);
    }
    return action;
}

ClTriggerDecorator* ClMenuTheme::findOrCreateTriggerDecorator(InHudElement* element) const
{
    if (!element)
    {
        return nullptr;
    }
    InHudElement* top = element->getTopLayer() ? element->getTopLayer() : element;
    if (ClTriggerDecorator* found = ClTriggerDecorator::findInstance(top))
    {
        return found;
    }
    ClTriggerDecorator* made = ClTriggerDecorator::findInstance(elements().createTriggerDecorator(top));
    built(made, "trigger decorator");
    return made;
}

ClPlaySoundAction* ClMenuTheme::findOrCreatePlaySoundAction(ClTriggerDecorator* trigger) const
{
    if (!trigger)
    {
        return nullptr;
    }
    if (ClPlaySoundAction* found = ClPlaySoundAction::findInstance(trigger->getAction()))
    {
        return found;
    }
    ClPlaySoundAction* made = newAction<ClPlaySoundAction>("sound action");
    if (made)
    {
        trigger->addAction(made);
    }
    return made;
}

void ClMenuTheme::sizeElementToFillSafeZone(InHudElement* element) const
{
    if (!element)
    {
        return;
    }
    ClAspectRatioDecorator* aspect = ClAspectRatioDecorator::findInstance(element->getTopLayer());
    if (!aspect)
    {
        aspect = ClAspectRatioDecorator::findInstance(elements().createAspectRatioDecorator(element));
        if (!built(aspect, "aspect-ratio decorator"))
        {
            return;
        }
    }
    aspect->setAspectRatio(1.33f, fillsSafeZone());
    element->setWidth(QzHudDisplay::getSafeZoneWidth());
    element->setHeight(QzHudDisplay::getSafeZoneHeight());
    element->setAnchor(anchor(0.5f, 0.0f, 0.5f, QzHudDisplay::getSafeZoneTopEdge()));
}
