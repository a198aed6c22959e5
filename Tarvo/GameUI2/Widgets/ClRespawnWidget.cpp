/*
 * Assembles the respawn dialog from theme parts: a background, a title and a scroll list with a
 * respawn row and, when its parts can be built, a quit row. The constructor creates the rows and
 * their actions. setGameMode() afterwards walks the same list to hand the play mode to the respawn
 * action, so it has to follow construction.
 */
#include "Tarvo/GameUI2/Widgets/ClRespawnWidget.h"

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Actions/ClRespawnAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

ClRespawnWidget::ClRespawnWidget()
{
    const ClMenuTheme& look = ClMenuTheme::getActive() ? *ClMenuTheme::getActive() : ClMenuTheme::instance();
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(0.6f);
    setHeight(0.35f);
    InHudElement* background = look.assembleEmptyDialog(1.0f, 1.0f, false, this);
    // Looked up after assembleEmptyDialog() has been given this widget; the list below is built
    // only when both the background and this trigger exist.
    ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(getTopLayer());
    ClGameHudActionFactory& actions = ClGameHudActionFactory::instance();
    ClDeactivateAction* close = actions.create<ClDeactivateAction>();
    ClRespawnAction* respawn = actions.create<ClRespawnAction>();
    InHudElement* listTop =
        background && trigger ? look.assembleScrollList(0.95f, 0.75f, 2, nullptr, trigger, &mpList) : nullptr;
    // Leaving here can keep mpList null, which is why setGameMode() tests it.
    if (!listTop || !mpList || !close || !respawn)
    {
        ClDevConsole::printf("ClRespawnWidget: {rERROR}: no memory for the respawn dialog\n");
        return;
    }
    add(this, background, 0.5f, 0.5f, 0.5f, 0.5f);
    add(background->getWidget(), look.assembleTitle("XU_17_001"), 0.5f, 0.5f, 0.5f, 0.1f);
    add(background->getWidget(), listTop, 0.5f, 0.95f, 0.5f, 0.95f);

    close->setSubtreePointer(this);
    close->setMask(MASK_SELECT);
    InHudElement* row = look.assembleAndAddListItem(mpList, "XU_17_002", close, -1);
    if (ClTriggerDecorator* rowTrigger = row ? ClTriggerDecorator::findInstance(row->getTopLayer()) : nullptr)
    {
        // Selecting the row thus runs two actions: the close action it was created with, and the
        // respawn action added here.
        rowTrigger->addAction(respawn);
    }
    ClHudAction* quit = look.assembleTransition("shell", "", 0);
    // The quit row needs both the transition and its confirmation dialog. If either is null the
    // list keeps just the respawn row, so quitting is never offered without the question.
    InHudElement* confirm = quit ? look.assembleConfirmationDialog("XU_18_002", quit, nullptr, 0.5f, 0.5f) : nullptr;
    if (confirm)
    {
        replaceNamed("respawnquitconfirm", nullptr);
        look.assembleAndAddListItem(
            mpList, "XU_18_001",
            look.assembleModalActivation("respawnquitconfirm", confirm, QzHudManagement::PRIORITY_STORAGE), -1);
    }
    look.addDialogButtons(background, 0x1);
}

// Searches the actions on each row's trigger and sets the mode on those that hold a respawn
// action. Rows without one, such as the quit row, are passed over, so the row order does not
// matter.
void ClRespawnWidget::setGameMode(ClGameModePlay* mode)
{
    for (unsigned int i = 0; mpList && i < mpList->getChildCount(); ++i)
    {
        InHudElement* row = mpList->getChildByIndex(i);
        ClTriggerDecorator* trigger = row ? ClTriggerDecorator::findInstance(row->getTopLayer()) : nullptr;
        if (ClRespawnAction* action = trigger ? ClRespawnAction::findInstance(trigger->getAction()) : nullptr)
        {
            action->mpGameMode = mode;
        }
    }
}
