#pragma once
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"

class ClHighlightColorAction;
class ClHudAction;
class ClImageWidget;
class ClListWidget;
class ClPlaySoundAction;
class ClSliderWidget;
class ClTextStyle;
class ClTextWidget;
class ClTriggerDecorator;
class ClWidget;
class InAnchor;
class InHudElement;

// A dialog's text button: the text, its trigger decorator and its pointer
// highlight; all null when nothing was built.
struct ClDialogButton
{
    // A fixed type: kinds arrive as masks from data, any bits set.
    enum eDialogButtonType : unsigned int
    {
        BUTTON_OK = 0x1,
        BUTTON_CONTINUE = 0x2,
        BUTTON_CANCEL_SELECT = 0x4,
        BUTTON_YES = 0x8,
        BUTTON_RETRY = 0x10,
        BUTTON_ACCEPT = 0x20,
        BUTTON_BACK = 0x40,
        BUTTON_NO_RIGHT = 0x80,
        BUTTON_CANCEL = 0x100,
        BUTTON_QUIT = 0x200,
        BUTTON_DONE = 0x400,
        BUTTON_EXIT = 0x800,
        BUTTON_NO = 0x1000,
        BUTTON_PREVIOUS = 0x2000,
        BUTTON_NEXT = 0x4000,
        BUTTON_MORE = 0x8000,
        BUTTON_LEFT = 0x10000,
        BUTTON_RIGHT = 0x20000
    };
    static constexpr int scKindCount = 18;

    InHudElement* mpElement = nullptr;
    ClTriggerDecorator* mpTrigger = nullptr;
    ClHighlightColorAction* mpHighlightColorAction = nullptr;
};

// How a standard piece of interface looks and behaves. Every menu builder asks
// the active theme to assemble its pieces, so the same builder makes different
// looking menus under different themes. A theme holds no elements: each
// assemble call builds a fresh tree through the game's factories, and answers
// null (with a log line) when they run out of memory. Text arguments are
// string ids.
class ClMenuTheme
{
public:
    static ClMenuTheme& instance();
    // Null until a theme is set; a change affects only what is built afterwards.
    static const ClMenuTheme* getActive();
    static void setActive(const ClMenuTheme* theme);

    virtual const ClTextStyle* getTextStyle() const;
    virtual const ClTextStyle* getDisabledTextStyle() const;
    virtual const ClTextStyle* getNavigationTextStyle() const;
    virtual const ClColor& getBackgroundColor() const { return mBackgroundColor; }
    virtual const ClTextStyle* getTitleTextStyle() const;
    virtual const ClColor& getListBackgroundColor() const { return mListBackgroundColor; }
    virtual const ClColor& getListSelectorColor() const { return mListSelectorColor; }
    virtual const ClColor& getListSelectorHighlightColor() const { return mListSelectorHighlightColor; }
    virtual const ClColor& getBorderColor() const { return mBorderColor; }
    virtual const ClTextStyle* getListItemTextStyle() const;
    virtual const ClTextStyle* getDisabledListItemTextStyle() const;
    virtual const ClColor& getSliderBackgroundColor() const { return mSliderBackgroundColor; }
    virtual const ClColor& getSliderForegroundColor() const { return mSliderForegroundColor; }
    virtual const ClTextStyle* getDialogTextStyle() const;
    virtual const ClHashedString& getDialogOpenSound() const { return mDialogOpenSound; }
    virtual const ClHashedString& getDialogCloseSound() const { return mDialogCloseSound; }
    virtual const ClHashedString& getListScrollSound() const { return mListScrollSound; }
    virtual const ClHashedString& getSliderSound() const { return mSliderSound; }
    virtual const ClHashedString& getCheckboxSound() const { return mCheckboxSound; }

    virtual ClTextWidget* assembleTitle(const char* id) const;
    virtual ClTextWidget* assembleNavigationText(const char* id) const;
    virtual ClTextWidget* assembleText(const char* id) const;
    virtual ClWidget* assembleBox(float width, float height) const;
    virtual ClTextWidget* assembleDialogText(const char* id) const;
    virtual InHudElement* assembleBackground(float width, float height) const;
    virtual InHudElement* assembleListBackground(float width, float height) const;
    virtual ClTextWidget* assembleListItem(const char* id, ClHudAction* action) const;
    virtual InHudElement* assembleListSelector(float height) const;
    // A list of `count` visible rows (at least 1) in its background; the
    // nodes (count + 2) are made when null. Stores the list in `out`.
    virtual InHudElement* assembleScrollList(float width, float height, unsigned int count,
                                             ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                             ClScrollListWidget** out) const;
    virtual InHudElement* assembleList(ClTriggerDecorator* trigger) const;
    virtual InHudElement* assembleAndAddListItem(ClListWidget* list, const char* id, ClHudAction* action,
                                                 int index) const;
    virtual InHudElement* addListItem(ClListWidget* list, InHudElement* item, ClHudAction* action, int index) const;
    virtual InHudElement* addStaticListItem(ClListWidget* list, InHudElement* item, ClHudAction* action,
                                            int index) const;
    virtual InHudElement* addScrollListItem(ClScrollListWidget* list, InHudElement* item, ClHudAction* action,
                                            int index) const;
    virtual ClWidget* assembleInertSlider(float low, float high, float value, char increments, float width,
                                          float height) const;
    virtual ClWidget* assembleSlider(InControlledValue<float>& value, float low, float high, char increments,
                                     float width, float height, ClWidget* host) const;
    virtual ClWidget* assembleLabeledSlider(const char* label, InControlledValue<float>& value, float low,
                                            float high, char increments) const;
    virtual ClWidget* assembleInertCheckbox(float width, float height) const;
    virtual ClWidget* assembleCheckbox(InControlledValue<bool>& value, float width, float height,
                                       ClWidget* host) const;
    virtual ClWidget* assembleLabeledCheckbox(const char* label, InControlledValue<bool>& value) const;
    virtual InHudElement* assembleEmptyDialog(float width, float height, bool closeOnBack, ClWidget* content) const;
    virtual InHudElement* assembleDialog(const char* title, float width, float height, bool closeOnBack) const;
    virtual InHudElement* assembleMessageDialog(const char* id, float width, float height) const;
    virtual InHudElement* assembleContinueDialog(const char* id, float width, float height) const;
    virtual InHudElement* assembleConfirmationDialog(const char* id, ClHudAction* yes, ClHudAction* no,
                                                     float width, float height) const;
    // A button for each set bit of `kinds`, in increasing bit order.
    virtual void addDialogButtons(InHudElement* dialog, unsigned int kinds) const;
    virtual ClDialogButton assembleDialogTextButton(InHudElement* parent, const char* id, InAnchor* anchor,
                                                    int mask) const;
    virtual void addScreenPointerFunctionalityToButton(InHudElement* element, int mask) const;
    // Pointing at the element and pressing select sends mask | MASK_POINTER.
    virtual void addScreenPointerFunctionalityToButton(InHudElement* element, int mask, const ClColor& highlight,
                                                       const ClColor& unhighlight, float time) const;
    virtual InAnchor* assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const;
    virtual ClHighlightColorAction* assembleDialogButtonHighlightColorAction(InHudElement* element,
                                                                             const ClColor& highlight,
                                                                             const ClColor& unhighlight,
                                                                             float time) const;
    virtual ClHudAction* assembleModalActivation(const char* name, InHudElement* element,
                                                 QzHudManagement::ePriority priority) const;
    virtual ClHudAction* assembleTransition(const char* level, const char* movie, int respawnId) const;
    virtual InAnchor* assembleScrollListAnchor() const;
    virtual InAnchor* assembleScrollListItemAnchor() const;
    virtual InAnchor* assembleScrollListSelectorAnchor() const;
    virtual void assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const;
    virtual InAnchor* assembleDialogTitleAnchor() const;
    virtual ClTriggerDecorator* findOrCreateTriggerDecorator(InHudElement* element) const;
    virtual ClPlaySoundAction* findOrCreatePlaySoundAction(ClTriggerDecorator* trigger) const;
    virtual void sizeElementToFillSafeZone(InHudElement* element) const;

    // Like assembleText, with a text buffer of `size` bytes for texts that change.
    ClTextWidget* assembleBufferedText(const char* id, unsigned int size) const;

    // A button kind's text id and trigger mask; null and 0 for no single kind.
    static const char* getDialogButtonTextId(unsigned int kind);
    static int getDialogButtonMask(unsigned int kind);

protected:
    ClMenuTheme();
    // Themes live for the whole run and are never deleted through a base pointer.
    ~ClMenuTheme() = default;

    // The text widget's common set-up: string, style, autosize, visible.
    ClTextWidget* assembleStyledText(ClTextWidget* text, const char* id, const ClTextStyle* style) const;
    // The parent anchor, or null with a log line.
    static InAnchor* anchor(float childX, float childY, float parentX, float parentY);
    // Position nodes for `count` rows, from the heap; null with a log line.
    static ClScrollListWidget::ClPositionNode* allocateNodes(unsigned int count);
    // Binds a list action to the trigger: flag bit 0, the scroll sound on both masks.
    void addListAction(ClListWidget* list, ClTriggerDecorator* trigger, bool separateSounds) const;
    // An image widget showing the interface texture of that name; untextured
    // when the name is missing.
    ClImageWidget* assembleImage(const char* texture, float width, float height) const;
    // The element inside a 4:3 aspect-ratio decorator; its top layer, null
    // with a log line.
    InHudElement* assembleAspectRatio(InHudElement* element, bool fillSafeZone) const;
    // True unless the development setting asks for a true 4:3 screen.
    static bool fillsSafeZone();
    // The slider drawn by textured part widgets ("SliderEnd", "SliderTrack",
    // "SliderKnob"), bound to the value.
    ClWidget* assembleTexturedSlider(InControlledValue<float>& value, float low, float high, char increments,
                                     float width, float height, ClWidget* host) const;
    // A checkbox whose off and on children are the texts "XU_09_004" and "XU_09_003".
    ClWidget* assembleTextCheckbox(float width, float height) const;
    // A "more" arrow ("ScrollMoreArrow", flipped for down) for the list, shown
    // by whether the list can scroll its way and pointable with the list's
    // next or previous mask; its top layer, not yet placed.
    InHudElement* assembleScrollArrow(ClScrollListWidget* list, float width, float height, bool down,
                                      const ClColor& unhighlight) const;
    // The button kind's anchor with its side margins moved in to `left` and
    // `right` (the base keeps 0.02 and 0.98).
    InAnchor* assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind, float left, float right) const;
    // Slot `index` of `count` rows at (x, (index - 0.5) / count), the item's
    // child point there when given; out-of-range calls do nothing.
    static void placeScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count, float x,
                                    const float* childPoint);
    // The slider's action, flag bit 0 and sound on the host's (or its own) trigger.
    ClWidget* bindSlider(ClSliderWidget* slider, InControlledValue<float>& value, ClWidget* host) const;

public:
    ClColor mBackgroundColor;
    ClColor mListBackgroundColor;
    ClColor mListSelectorColor;
    ClColor mListSelectorHighlightColor;
    ClColor mSliderForegroundColor;
    ClColor mSliderBackgroundColor;
    ClColor mBorderColor;
    ClColor mTextHighlightModulationColor;
    ClColor mTextUnhighlightModulationColor;
    float mTextHighlightChangeTime;
    const char* mpTextStyle;
    const char* mpDisabledTextStyle;
    const char* mpNavigationTextStyle;
    const char* mpTitleTextStyle;
    const char* mpListItemTextStyle;
    const char* mpDisabledListItemTextStyle;
    const char* mpDialogTextStyle;
    ClHashedString mDialogOpenSound;
    ClHashedString mDialogCloseSound;
    ClHashedString mListScrollSound;
    ClHashedString mSliderSound;
    ClHashedString mCheckboxSound;
};
