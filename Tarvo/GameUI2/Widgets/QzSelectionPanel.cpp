/*
 * Assembles a selection panel from nested elements and hangs its input actions on one trigger
 * decorator. The entries are made by createListItem, placed by addEntry, and setSelector comes
 * after them; build then puts the list on the panel's background and connects the actions to it.
 * Elements and actions that could not be made are skipped, so a panel may come up with less
 * behaviour but without a null being used.
 */
#include "Tarvo/GameUI2/Widgets/QzSelectionPanel.h"

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Actions/ClLevelListOpenAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr const char* scBuilder = "QzSelectionPanel";
} // namespace

// The element may be null: setSelector asks for an outline around nothing and leaves it to the
// list to put it to use.
ClOutlineDecorator* QzSelectionPanel::outline(InHudElement* element, const ClColor& colour)
{
    ClOutlineDecorator* const made = widget<ClOutlineDecorator>(elements().createOutlineDecorator(element));
    if (made)
    {
        made->setOutlineColor(colour);
    }
    return made;
}

void QzSelectionPanel::addMenuSounds(ClTriggerDecorator* input)
{
    if (ClPlaySoundAction* const sounds = hudAction<ClPlaySoundAction>(scBuilder))
    {
        sounds->addSoundMask(MASK_ENABLE, ClHashedString("LevelMenuOpen"));
        sounds->addSoundMask(MASK_DISABLE, ClHashedString("LevelMenuClose"));
        // Next and previous share one entry, so a step in either direction gives the same sound.
        sounds->addSoundMask(MASK_NEXT | MASK_PREV, ClHashedString("LevelMenuChangeOption"));
        sounds->addSoundMask(MASK_SELECT, ClHashedString("LevelMenuSelect"));
        input->addAction(sounds);
    }
}

ClListWidget* QzSelectionPanel::createList()
{
    ClListWidget* const list = widget<ClListWidget>(elements().createListWidget());
    if (!list)
    {
        return nullptr;
    }
    list->setVisible(true);
    return list;
}

void QzSelectionPanel::setSelector(ClListWidget* list)
{
    if (ClOutlineDecorator* const selector = outline(nullptr, ClColor{{{255, 255, 255, 255}}}))
    {
        list->setSelector(selector, nullptr);
    }
}

void QzSelectionPanel::addEntry(ClListWidget* list, InHudElement* entry, float y)
{
    add(list, entry, 0.5f, 0.5f, 0.5f, y);
}

// Wraps from the inside out, text, then slide, then trigger, and returns the outermost element
// made; the caller must add that one and not the text. If a wrapper cannot be made, the item is
// returned as far as it got, without the slide or without its action.
InHudElement* QzSelectionPanel::createListItem(ClHudAction* action, SYMBOL id, float y)
{
    ClTextWidget* const text = widget<ClTextWidget>(elements().createTextWidget());
    if (!text)
    {
        return nullptr;
    }
    text->setString(QzStringRegistry::get(id));
    text->setStyle(style(action ? "menu" : "menuDisabled"));
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    text->setVisible(true);
    ClTranslateDecorator* const slide = widget<ClTranslateDecorator>(elements().createTranslateDecorator(text));
    if (!slide)
    {
        return text;
    }
    slide->setTotalTime(0.75f);
    // The slide ends with the text's middle on the row: for y = 0.3 the point (0.5, 0.5) of the
    // text comes to rest at (0.5, 0.3) of the parent.
    slide->setChildEndPos(0.5f, 0.5f);
    slide->setParentEndPos(0.5f, y);
    slide->setAnimMode(ClTranslateDecorator::ANIM_EASEIN);
    // An entry without an action still slides in, but gets no trigger decorator and so cannot be
    // highlighted or selected.
    if (!action)
    {
        return slide;
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(slide));
    if (!input)
    {
        return slide;
    }
    input->addAction(action);
    input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    return input;
}

void QzSelectionPanel::build(ClEmptyWidget* panel, float width, ClListWidget* list, bool focusTint)
{
    panel->setAnchor(anchor(0.5f, 0.5f, 0.65f, 0.5f));
    panel->setWidth(width);
    panel->setHeight(0.75f);
    panel->setVisible(true);
    ClImageWidget* const background = widget<ClImageWidget>(elements().createImageWidget());
    if (background)
    {
        background->setColor(ClColor{{{0, 0, 255, 75}}});
        background->setVisible(true);
        outline(background, ClColor{{{0, 255, 0, 255}}});
        add(panel, background, 0.0f, 0.0f, 0.0f, 0.0f);
        // The list is a child of the background, not of the panel directly, so it belongs to the
        // background's subtree.
        add(background, list, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(panel));
    if (!input)
    {
        return;
    }
    // The flag is or-ed in, which keeps the flags the decorator already has.
    input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    if (focusTint)
    {
        if (ClFocusColorAction* const tint = hudAction<ClFocusColorAction>(scBuilder))
        {
            tint->setAlpha(0.4f);
            tint->setChangeTime(0.25f);
            // Tint and close are both given the whole panel as their subtree, while the open and
            // default actions work on the list.
            tint->setSubtree(panel);
            input->addAction(tint);
        }
    }
    // The sounds go in ahead of the open, move and close actions; keep this sequence when adding
    // another action.
    addMenuSounds(input);
    if (ClLevelListOpenAction* const open = hudAction<ClLevelListOpenAction>(scBuilder))
    {
        open->setList(list);
        input->addAction(open);
    }
    if (ClListDefaultAction* const move = hudAction<ClListDefaultAction>(scBuilder))
    {
        move->setList(list);
        input->addAction(move);
    }
    if (ClDeactivateAction* const close = hudAction<ClDeactivateAction>(scBuilder))
    {
        close->setSubtreePointer(panel);
        input->addAction(close);
    }
}
