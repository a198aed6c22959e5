/*
 * Assembles the menu parts of the front end. The constructor fills in the style names and slider
 * colours that inherited code works with; the overrides then either build an element themselves or
 * call the base version and adjust its result. Elements come from shared HUD factories, and a
 * builder that finds a needed piece null gives up and returns null, so callers must test what they
 * get. One object, made on the first instance() call, is shared by its users.
 */
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"

#include <initializer_list>

#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

// Pointer support is asked for once, when the shared object is built, so a later change does not
// reach the slider background. Without pointers each colour channel is halved: 202, 126, 4 becomes
// 101, 63, 2.
ClShellTheme::ClShellTheme()
{
    mpTextStyle = "ShellText";
    mpDisabledTextStyle = "ShellTextLight";
    mpNavigationTextStyle = "shellnavigation";
    mpTitleTextStyle = "ShellTitle";
    mpListItemTextStyle = "ShellText";
    mpDisabledListItemTextStyle = "ShellTextDisabled";
    mSliderForegroundColor = ClColor{{0, 0, 0, 255}};
    // Darker where nothing points at it.
    mSliderBackgroundColor =
        ClMachine::supportsScreenPointers() ? ClColor{{202, 126, 4, 255}} : ClColor{{101, 63, 2, 255}};
}

ClShellTheme& ClShellTheme::instance()
{
    static ClShellTheme sInstance;
    return sInstance;
}

InHudElement* ClShellTheme::assembleBackground(float, float height) const
{
    // The width asked for is ignored; the picture starts at 1.0 and its shape is left to the
    // aspect-ratio wrapper below.
    ClImageWidget* image = assembleImage("ShellMenuBackground", 1.0f, height);
    if (!image)
    {
        return nullptr;
    }
    image->setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    // An alpha of 220 out of 255, about 86 %, lets a little of what lies behind show through.
    image->setColor(ClColor{{255, 255, 255, 220}});
    return assembleAspectRatio(image, fillsSafeZone());
}

InHudElement* ClShellTheme::assembleListBackground(float width, float height) const
{
    // No box is drawn, but the list still needs an element of the requested size to stand on.
    ClWidget* empty = ClGameHudElementFactory::instance().createEmptyWidget();
    if (!empty)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the list background\n");
        return nullptr;
    }
    empty->setWidth(width);
    empty->setHeight(height);
    return empty;
}

InHudElement* ClShellTheme::assembleListSelector(float) const
{
    ClImageWidget* pointer = assembleImage("ListPointer", 1.0f, 1.0f);
    if (!pointer)
    {
        return nullptr;
    }
    pointer->setAllowScaling(false);
    // The pointer takes the colour of the list text so the two match; without a style it keeps the
    // picture's own colour.
    if (const ClTextStyle* style = getListItemTextStyle())
    {
        pointer->setColor(style->getColor());
    }
    return pointer;
}

InHudElement* ClShellTheme::assembleScrollList(float width, float height, unsigned int count,
                                               ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                               ClScrollListWidget** out) const
{
    ClScrollListWidget* list = nullptr;
    // The base fills a local pointer rather than out, because the list is needed below even when
    // the caller passes no out.
    InHudElement* background = ClMenuTheme::assembleScrollList(width, height, count, nodes, trigger, &list);
    if (!background)
    {
        return nullptr;
    }
    // Shortening the list leaves room on the background for the arrows above and below it.
    list->setHeight(0.8f);
    const ClColor unhighlight{{255, 255, 255, 160}};
    for (bool down : {false, true})
    {
        InHudElement* arrow = assembleScrollArrow(list, width, height, down, unhighlight);
        // Up stands on the list's top edge, down hangs from its bottom edge.
        ClRelativeAnchor* where = ClGameHudAnchorFactory::instance().createRelativeAnchor(
            0.5f, down ? 0.0f : 1.0f, 0.5f, down ? 1.0f : 0.0f, list->getTopLayer());
        if (!arrow || !where)
        {
            ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the scroll arrows\n");
            return nullptr;
        }
        where->setOverrideMode(ClRelativeAnchor::OVERRIDE_Y);
        background->addChild(arrow, where);
    }
    // Written only once both arrows are in place, so a failed call leaves the caller's pointer
    // untouched.
    if (out)
    {
        *out = list;
    }
    return background;
}

ClWidget* ClShellTheme::assembleSlider(InControlledValue<float>& value, float low, float high, char increments,
                                       float width, float height, ClWidget* host) const
{
    return assembleTexturedSlider(value, low, high, increments, width, height, host);
}

ClWidget* ClShellTheme::assembleInertCheckbox(float width, float height) const
{
    return assembleTextCheckbox(width, height);
}

InHudElement* ClShellTheme::assembleDialog(const char* title, float width, float height, bool closeOnBack) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, closeOnBack, nullptr);
    if (!dialog)
    {
        return nullptr;
    }
    // Title and focus action go on the outermost layer when there is one, otherwise on the dialog
    // itself.
    InHudElement* content = dialog->getTopLayer() ? dialog->getTopLayer() : dialog;
    if (title && *title)
    {
        ClTextWidget* text = assembleTitle(title);
        if (!text)
        {
            return nullptr;
        }
        // The first pair is a point on the title, the second a point on the dialog, both as
        // fractions: the title's top centre lands 5 % down from the dialog's top.
        content->addChild(text->getTopLayer(), anchor(0.5f, 0.0f, 0.5f, 0.05f));
    }
    // Gone entirely while another element has the focus.
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(content);
    ClFocusColorAction* focus = ClGameHudActionFactory::instance().create<ClFocusColorAction>();
    if (!trigger || !focus)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the dialog focus action\n");
        return nullptr;
    }
    focus->setSubtree(content);
    focus->setAlpha(0.0f);
    focus->setChangeTime(0.25f);
    trigger->addAction(focus);
    // The top layer is asked for again because attaching the trigger decorator may have put a new
    // layer around the content.
    return content->getTopLayer() ? content->getTopLayer() : content;
}

InAnchor* ClShellTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const
{
    // The base name must be spelled out: the override above hides the base overload that takes the
    // two extra values.
    return ClMenuTheme::assembleDialogButtonAnchor(kind, 0.05f, 0.95f);
}

InAnchor* ClShellTheme::assembleScrollListAnchor() const
{
    return anchor(0.5f, 0.5f, 0.5f, 0.6f);
}

InAnchor* ClShellTheme::assembleScrollListItemAnchor() const
{
    return anchor(0.5f, 0.5f, 0.5f, 0.5f);
}

// An own x of 1.15 lies just past the pointer's right edge, and that point is pinned to x 0, the
// item's left edge.
InAnchor* ClShellTheme::assembleScrollListSelectorAnchor() const
{
    // The pointer stands left of the item, 0.15 of its width away.
    return anchor(1.15f, 0.5f, 0.0f, 0.5f);
}

void ClShellTheme::assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const
{
    // Items left-aligned at 15 % of the list's width.
    static constexpr float scLeftMiddle[2] = {0.0f, 0.5f};
    placeScrollListNode(nodes, index, count, 0.15f, scLeftMiddle);
}
