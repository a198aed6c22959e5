/*
 * Gives the main menu its list look and the actions behind starting and loading a game.
 * assembleList() places the base theme's list and gives its trigger a focus colour action, and
 * addStaticListItem() stacks the items upwards from the bottom by chaining their anchors. Both
 * game actions are storage events made by storageEvent(), except that loading without a named
 * profile opens a message instead. Where a needed object cannot be created, the methods return
 * null.
 */
#include "Tarvo/GameUI2/Themes/ClMainMenuTheme.h"

#include <initializer_list>

#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/Themes/ClStorageTheme.h"

namespace
{
ClHudAction* storageEvent(ClStorageEventAction::eEvent event)
{
    ClStorageEventAction* action = ClGameHudActionFactory::instance().create<ClStorageEventAction>();
    if (!action)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the storage event action\n");
        return nullptr;
    }
    action->setEvent(event, 0);
    return action;
}
} // namespace

ClMainMenuTheme::ClMainMenuTheme()
{
    // The list scroll sound is not among them and keeps the base theme's value.
    for (ClHashedString* sound : {&mDialogOpenSound, &mDialogCloseSound, &mSliderSound, &mCheckboxSound})
    {
        *sound = "";
    }
    mpListItemTextStyle = "MainMenu";
    // Disabled items share the style of enabled ones, so the style does not set them apart.
    mpDisabledListItemTextStyle = "MainMenu";
}

ClMainMenuTheme& ClMainMenuTheme::instance()
{
    static ClMainMenuTheme sInstance;
    return sInstance;
}

InHudElement* ClMainMenuTheme::assembleListSelector(float) const
{
    // The pointer keeps its texture's size.
    ClImageWidget* pointer = assembleImage("ListPointer", 1.0f, 1.0f);
    if (pointer)
    {
        pointer->setAllowScaling(false);
    }
    return pointer;
}

InHudElement* ClMainMenuTheme::assembleList(ClTriggerDecorator* trigger) const
{
    InHudElement* top = ClMenuTheme::assembleList(trigger);
    ClListWidget* list = ClListWidget::findInstance(top);
    if (!list)
    {
        return nullptr;
    }
    // The list's bottom centre at 90 % of the parent's height.
    list->setAnchor(anchor(0.5f, 1.0f, 0.5f, 0.9f));
    // Without a trigger from the caller, the one found in the built list receives the action.
    if (!trigger)
    {
        trigger = ClTriggerDecorator::findInstance(top);
    }
    ClFocusColorAction* focus = ClGameHudActionFactory::instance().create<ClFocusColorAction>();
    if (!trigger || !focus)
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the list focus action\n");
        return nullptr;
    }
    focus->setSubtree(list);
    focus->setAlpha(0.0f);
    focus->setChangeTime(0.25f);
    trigger->addAction(focus);
    return top;
}

// Items hang in a chain: after adding A, B and C in turn, C holds the bottom place, B stands on C
// and A on B, so the whole stack follows the bottom item.
InHudElement* ClMainMenuTheme::addStaticListItem(ClListWidget* list, InHudElement* item, ClHudAction*,
                                                 int index) const
{
    if (!list || !item)
    {
        return item;
    }
    const unsigned int count = list->getChildCount();
    // A negative index appends: with three children, -1 becomes 3.
    if (index < 0)
    {
        index = int(count);
    }
    if (count > 0)
    {
        // The last item hands its bottom place to the new one and stands on
        // top of it, 0.15 of its own height above.
        InHudElement* last = list->getChildByIndex(count - 1);
        ClRelativeAnchor* above =
            ClGameHudAnchorFactory::instance().createRelativeAnchor(0.5f, 1.15f, 0.5f, 0.0f, item->getTopLayer());
        // Checked before any anchor changes, so a failure leaves the list as it was.
        if (!last || !above)
        {
            ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the anchor\n");
            return nullptr;
        }
        // The new item must take the old place first: once the next line has run, last's anchor
        // refers to the new item, which would then be anchored to itself.
        item->setAnchor(last->getAnchor());
        last->setAnchor(above);
    }
    else
    {
        item->setAnchor(anchor(0.5f, 1.0f, 0.5f, 1.0f));
    }
    if (ClTextWidget* text = ClTextWidget::findInstance(item))
    {
        text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    }
    list->insertChild(index, item->getTopLayer());
    if (ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(item))
    {
        // The flag is added to those already set, so the others survive.
        trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
    return item;
}

ClHudAction* ClMainMenuTheme::assembleNewGameAction() const
{
    return storageEvent(ClStorageEventAction::E_NEW_GAME);
}

ClHudAction* ClMainMenuTheme::assembleLoadGameAction() const
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(1);
    const char* name = player ? player->getProfile().getName() : nullptr;
    // Loading needs a player with a non-empty profile name; a null name and an empty one both lead
    // to the message.
    if (name && *name)
    {
        return storageEvent(ClStorageEventAction::E_LOAD_GAME);
    }
    InHudElement* message = ClStorageTheme::instance().assembleMessageDialog("XE_51", 0.5f, 0.5f);
    if (!message)
    {
        return nullptr;
    }
    return assembleModalActivation("loadGameNoProfile", message, QzHudManagement::PRIORITY_MENU);
}
