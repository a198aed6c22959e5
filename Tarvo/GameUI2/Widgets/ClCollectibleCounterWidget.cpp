/*
 * Shows one item's icon and count in one of two modes, told apart by mbUseTimer. In the timed mode
 * tick counts mTimeOut down and takes the element out at zero; in the untimed mode the element
 * stays until hideCollectibleCounter is called. The static methods find the widget by its element
 * name, so callers need no pointer to it. Icons are looked up once per item and kept in
 * maCountable.
 */
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"

#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString& counterName()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static const ClHashedString sName("collectiblecounter");
    return sName;
}
} // namespace

ClCollectibleCounterWidget::ClCollectibleCounterWidget()
{
    setAnchor(anchor(0.0f, 1.0f, 0.0f, 1.0f));
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);

    InHudElement* icon = elements().createImageWidget();
    mpIcon = widget<ClImageWidget>(icon);
    if (mpIcon)
    {
        mpIcon->setKeepAspectRatio(true);
        mpIcon->setHeight(0.08f);
    }
    add(this, icon, 0.0f, 1.0f, 0.08f, 0.9f);

    InHudElement* count = elements().createTextWidget();
    mpCountText = widget<ClTextWidget>(count);
    if (mpCountText)
    {
        mpCountText->setStyle(style("Hud"));
        mpCountText->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        mpCountText->setString(mTextBuf);
        // Beside the icon, wherever its kept aspect puts its right edge.
        InAnchor* beside =
            icon ? ClGameHudAnchorFactory::instance().createRelativeAnchor(0.0f, 0.0f, 1.0f, 0.0f, icon->getTopLayer())
                 : nullptr;
        if (beside)
        {
            addChild(top(count), beside);
        }
    }

    // The optional line starts hidden; showAmmoChangeText and tick control it from then on.
    mpInfoText = theme().assembleText("XU_20_043");
    if (mpInfoText)
    {
        mpInfoText->setJustification(ClTextLayout::JUSTIFY_RIGHT);
        mpInfoText->setStyle(style("Hud"));
        mpInfoText->setVisible(false);
    }
    add(this, mpInfoText, 1.0f, 0.0f, 0.9f, 0.85f);
    // A failed allocation is reported but does not stop the widget: setItemCount tests the icon
    // and the text before it uses them.
    if (!mpIcon || !mpCountText || !mpInfoText)
    {
        ClDevConsole::printf("ClCollectibleCounterWidget: {rERROR}: out of interface memory: the counter is incomplete\n");
    }
}

// Compares symbols entry by entry and makes the table's symbols anew on each call, which is why
// setItemCount stores the result. Several items may share an icon, such as "Gobstones" and "Orrin
// Secondary".
ClTextureAsset* ClCollectibleCounterWidget::getIconTexture(SYMBOL item)
{
    static const struct
    {
        const char* mpItem;
        const char* mpIcon;
    } scIcons[] = {{"Ball Bearings", "BallBearingIcon"},
                   {"Faerie Fruit", "FairyFruitIcon"},
                   {"Faerie Fruit Attracting Sprites", "FairyFruitIcon"},
                   {"Goblin Teeth", "GoblinToothIcon"},
                   {"Gobstones", "GobStoneIcon"},
                   {"Tomato Bombs", "TomatoBombIcon"},
                   {"Tavik Primary", "RockIcon"},
                   {"Tavik Secondary", "BallBearingIcon"},
                   {"Orrin Primary", "TomatoBombIcon"},
                   {"Orrin Secondary", "GobStoneIcon"},
                   {"Orrin Tertiary", "FairyFruitIcon"}};
    for (const auto& icon : scIcons)
    {
        if (QzMakeSymbol(icon.mpItem) == item)
        {
            return texture(icon.mpIcon);
        }
    }
    return nullptr;
}

void ClCollectibleCounterWidget::showCollectibleCounter(SYMBOL item, int count, bool showText)
{
    ClCollectibleCounterWidget* counter = QzHudManagement::getNamedElement<ClCollectibleCounterWidget>(counterName());
    if (!counter)
    {
        return;
    }
    // The timer must be off before the element ticks: with a timeout of 0 in timed mode, the next
    // tick would take the counter out again.
    counter->mbUseTimer = false;
    counter->setMessageTime(0.0f, 0.0f);
    counter->setItemCount(item, count);
    counter->showAmmoChangeText(showText);
    QzHudManagement::activateElementSubtree(counterName(), QzHudManagement::PRIORITY_HUD);
}

void ClCollectibleCounterWidget::hideCollectibleCounter()
{
    ClCollectibleCounterWidget* counter = QzHudManagement::getNamedElement<ClCollectibleCounterWidget>(counterName());
    if (!counter)
    {
        return;
    }
    // Restores timed mode, so that a later pop-up counts down again even if the counter was last
    // shown untimed.
    counter->onDeactivate();
    QzHudManagement::deactivateElementSubtree(counterName());
}

void ClCollectibleCounterWidget::setItemCount(SYMBOL item, int count)
{
    int index = 0;
    // Linear search; when it ends at mNumCountables the item is new.
    while (index < mNumCountables && maCountable[index].mItem != item)
    {
        ++index;
    }
    if (index == mNumCountables)
    {
        // Entries are not removed, so the table holds the first 16 different items. A 17th is
        // ignored, and the icon and count of the item before it stay on display.
        if (mNumCountables == scMaxCountables)
        {
            return;
        }
        // A null icon is stored as well, so an item without one is not looked up again.
        maCountable[index] = {item, getIconTexture(item)};
        ++mNumCountables;
    }
    if (mpIcon)
    {
        mpIcon->setTextureAsset(maCountable[index].mpIcon);
    }
    if (count < 0)
    {
        mTextBuf[0] = '\0';
    }
    else
    {
        // The buffer has room for seven digits and the terminator.
        QzSnprintf(mTextBuf, sizeof(mTextBuf), "%d", count);
    }
    if (mpCountText)
    {
        mpCountText->setString(mTextBuf);
    }
}

void ClCollectibleCounterWidget::showAmmoChangeText(bool show)
{
    // Kept as a flag too, because tick applies it again each frame.
    mbAmmoChangeText = show;
    QzWidgetBuild::show(mpInfoText, show);
}

// Leaves mbAmmoChangeText and the stored items as they are; the timer state alone is reset.
void ClCollectibleCounterWidget::onDeactivate()
{
    mTimeOut = -1.0f;
    mDelay = 0.0f;
    mbUseTimer = true;
}

void ClCollectibleCounterWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    QzWidgetBuild::show(mpInfoText, mbAmmoChangeText);
    if (!mbUseTimer)
    {
        return;
    }
    // Counts game time. With the default timeout of -1 the first timed tick takes the element out,
    // so setMessageTime has to come before a timed display.
    mTimeOut -= gameDt;
    if (mTimeOut <= 0.0f)
    {
        onDeactivate();
        QzHudManagement::deactivateElementSubtree(counterName());
    }
}
