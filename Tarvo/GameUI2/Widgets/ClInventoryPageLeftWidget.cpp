/*
 * Lists a character's moves on a book page and remembers the record of the selected one. The
 * constructor builds the list, its lines and the focus colours; onEnter points the data source at
 * the current character; activatePage and deactivatePage switch selector and colours as the page
 * gains or loses the focus. mAttackSource is shared by the list and by updateIconAndText, so its
 * character must be set before either reads from it.
 */
#include "Tarvo/GameUI2/Widgets/ClInventoryPageLeftWidget.h"

#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"

using namespace QzWidgetBuild;

namespace
{
// One line: the unlock count standing out to the left, the name right-aligned.
void addMoveListItem(ClScrollListWidget* list, const ClBookTheme& theme)
{
    InHudElement* const item = elements().createEmptyWidget();
    ClBufferedTextWidget* const count = widget<ClBufferedTextWidget>(elements().createBufferedTextWidget(16));
    ClTextWidget* const name = widget<ClTextWidget>(elements().createTextWidget());
    // A line is added whole or not at all, so a shortage leaves the list shorter.
    if (!item || !count || !name)
    {
        return;
    }
    count->setWidth(0.1f);
    count->setJustification(ClTextLayout::JUSTIFY_RIGHT);
    count->setStyle(theme.getListItemTextStyle());
    add(item, count, 0.3f, 0.5f, 0.0f, 0.5f);
    name->setWidth(0.9f);
    name->setStyle(theme.getListItemTextStyle());
    add(item, name, 1.0f, 0.5f, 1.0f, 0.5f);
    theme.addListItem(list, item, nullptr, -1);
}
} // namespace

ClInventoryPageLeftWidget::ClInventoryPageLeftWidget()
{
    const ClBookTheme& theme = ClBookTheme::instance();
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    InHudElement* const frame = theme.assembleScrollList(0.9f, 0.8f, scVisibleLines, nullptr, input, &mpList);
    if (mpList && mpList->getSelector())
    {
        if (ClParentAnchor* const place = ClParentAnchor::dynamicCast(mpList->getSelector()->getAnchor()))
        {
            place->setChildXPos(1.25f);
        }
    }
    add(this, frame, 0.5f, 0.5f, 0.5f, 0.5f);
    if (mpList)
    {
        mpList->addIndexChangedListener(mListener);
    }
    add(this, theme.assembleTitle("XU_23_020"), 0.5f, 0.5f, 0.5f, 0.2f);
    // A fixed number of lines, scListItems, is made here once, whatever the character knows; the
    // data source is attached after they exist.
    for (unsigned int i = 0; mpList && i < scListItems; ++i)
    {
        addMoveListItem(mpList, theme);
    }
    if (mpList)
    {
        mpList->setDataSource(&mAttackSource);
    }
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    // Fades the selector colour over 0.15 when the focus comes or goes. It is set up only if the
    // input decorator exists to carry it.
    mpColorLerp = ClGameHudActionFactory::instance().create<ClFocusColorLerpAction>();
    if (mpColorLerp && input)
    {
        mpColorLerp->setLostFocusColor(theme.getListSelectorColor());
        mpColorLerp->setGotFocusColor(theme.getListSelectorHighlightColor());
        mpColorLerp->setChangeTime(0.15f);
        mpColorLerp->setSubtree(frame ? ClImageWidget::findInstance(frame) : nullptr);
        input->addAction(mpColorLerp);
        // The flag is added to those already set, which stay as they are.
        input->setFlags(input->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    }
}

void ClInventoryPageLeftWidget::onEnter()
{
    // The character can differ from one visit to the next, so its hash is set first and the source
    // handed to the list again; only then is the selected record read.
    mAttackSource.mCharacterHash = QzMakeSymbol(ClInventoryPageRightWidget::pausingCharacterName());
    if (mpList)
    {
        mpList->setDataSource(&mAttackSource);
        updateIconAndText(mpList->getSelectedIndex());
    }
}

void ClInventoryPageLeftWidget::updateIconAndText(int index)
{
    mpCurMoveRecord = mAttackSource.getRecord(index);
}

void ClInventoryPageLeftWidget::activatePage()
{
    if (mpColorLerp)
    {
        // The page sends the focus event itself, so the colours change with the page;
        // deactivatePage sends the opposite one.
        mpColorLerp->trigger(MASK_GOTFOCUS);
    }
    if (mpList)
    {
        show(mpList->getSelector(), true);
        // Reads the record again, so that mpCurMoveRecord matches the selection when the page
        // takes over.
        updateIconAndText(mpList->getSelectedIndex());
    }
}

void ClInventoryPageLeftWidget::deactivatePage()
{
    if (mpColorLerp)
    {
        mpColorLerp->trigger(MASK_LOSTFOCUS);
    }
    if (mpList)
    {
        show(mpList->getSelector(), false);
    }
}
